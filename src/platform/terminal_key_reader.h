#pragma once
// Turns what the terminal sends into PC key codes and mouse reports. Keys the terminal
// description names are decoded by ncurses and looked up in the terminal key table; Esc,
// Alt with a key, mouse reports (SGR and classic) and escape sequences the description does not
// list are decoded here.
// Sequences that stand for no PC key are dropped whole, so they never arrive as typing.
//
// An Esc followed by a printable character that came in the same burst is Alt with that
// key (terminals send Alt-q as Esc and q together). Anything else after an Esc is a key of
// its own, after the Esc: a character typed later (however soon), another Esc, Enter, Tab,
// Backspace, a cursor or function key. So a quick Esc and q never turn into Alt-q, as long
// as the Esc was read before the q came in.
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/classic_mouse.h"
#include "platform/input.h"
#include "platform/sgr_mouse.h"

namespace platform {

// Waits up to the given milliseconds for more input; false when none has come.
using input_waiter = std::function<bool(int timeout_ms)>;

// Waits in poll() on the terminal's input file descriptor.
input_waiter poll_waiter(int input_fd);

class terminal_key_reader {
  public:
    // Reads from the current ncurses screen and learns its terminal description;
    // `wait_for_input` waits for the rest of a sequence after an Esc.
    explicit terminal_key_reader(input_waiter wait_for_input);

    // The next key or mouse report among what has arrived; no value when nothing is left.
    // Never waits, except the short escape delay after an Esc.
    std::optional<input_event> read();

  private:
    struct raw_input {
        bool is_key = false;  // an ncurses key code rather than a character
        unsigned value = 0;
    };

    std::optional<raw_input> next_raw();
    // The next byte as it came, not taken as part of a character of several bytes: the bytes
    // of a classic mouse report may be anything from 0x20 to 0xFF.
    std::optional<raw_input> next_byte();
    std::optional<raw_input> next_byte_or_wait();
    // The next input, waiting the escape delay for it when nothing has arrived yet.
    std::optional<raw_input> next_raw_or_wait();
    std::optional<input_event> decode(raw_input input);
    std::optional<input_event> decode_after_escape();
    std::optional<input_event> decode_sequence(char intro);
    std::optional<input_event> decode_mouse();
    // The three bytes after "ESC [ M"; what cuts them short is read again as keys.
    std::optional<input_event> decode_classic_mouse();
    std::optional<input_event> take_mouse_report();
    mouse_report mouse_report_for(int col, int row, unsigned long buttons);
    // SGR and classic reports: ncurses leaves them all to the reader, whatever the
    // description names as its mouse key.
    input_event sgr_mouse_report(const sgr_mouse_event& event);
    input_event classic_mouse_report(const classic_mouse_event& event);

    input_waiter wait_for_input_;
    std::unordered_map<int, key_code> keys_;
    std::optional<raw_input> pushed_back_;
    std::deque<input_event> mouse_reports_;  // reports that came in together, oldest first
    bool left_down_ = false;
    bool right_down_ = false;
};

}  // namespace platform
