// Feeds arbitrary bytes to the terminal key decoder as the keyboard of the terminal the first
// byte picks would send them, in one burst that ends the input: every event is a PC key or a
// mouse report on the screen, no byte makes more than one event, and plain printable text
// gives one key per character.
//
// Mouse reporting is on for every terminal but the last: the decoder reads every report
// itself, SGR and classic, and ncurses is kept from taking their start, which xterm's,
// tmux's, screen's and the Linux console's descriptions name as their mouse key. A report
// cut short then meets the end of the input and is dropped. With reporting off the reports
// that still come are decoded the same way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/pipe_terminal.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"

namespace {

// The pipe to the decoder holds this much at once; the rest of a longer input is left out.
constexpr std::size_t most_bytes = 16384;

struct fuzzed_terminal {
    const char* type;
    bool mouse_on;
};

constexpr fuzzed_terminal terminals[] = {{"xterm-256color", true},
                                         {"screen", true},
                                         {"tmux-256color", true},
                                         {"linux", true},
                                         {"screen", false}};

bool printable_text(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzzed_terminal& picked = terminals[data[0] % std::size(terminals)];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                                 std::min(size - 1, most_bytes));
    // A terminal of its own for each input, whose input ends after the bytes: what waits for
    // the rest of a sequence cut short then meets the end instead of waiting on.
    platform::pipe_terminal terminal(picked.type);
    require(terminal.ok());
    if (picked.mouse_on) terminal.enable_mouse();
    terminal.feed(bytes);
    terminal.end_input();

    const std::vector<platform::input_event> events = terminal.read_all();
    require(events.size() <= bytes.size());
    for (const platform::input_event& event : events) {
        if (event.type == platform::input_event::kind::key) {
            require(event.key != 0);
        } else {
            require(event.mouse.row >= 0 && event.mouse.row < platform::screen_rows);
            require(event.mouse.col >= 0 && event.mouse.col < platform::screen_cols);
        }
    }
    if (printable_text(bytes)) {
        require(events.size() == bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            require(events[i].type == platform::input_event::kind::key &&
                    events[i].key == platform::key_for_terminal_char(char32_t(bytes[i])));
    }
    return 0;
}
