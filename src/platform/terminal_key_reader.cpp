#define NCURSES_NOMACROS
#include "platform/terminal_key_reader.h"

#include <curses.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/curses_screen.h"
#include "platform/pc_keys.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"

namespace platform {

namespace {

constexpr unsigned escape_char = 27;
// What follows the Esc at the start of a classic mouse report.
constexpr std::string_view classic_mouse_intro = "[M";
constexpr unsigned first_printable_byte = 0x20;
// Longer than any key report; a longer sequence is not a key and is dropped.
constexpr std::size_t longest_sequence = 32;
// ncurses keeps no more mouse events than this.
constexpr std::size_t most_mouse_events = 16;

input_event key_event(key_code code) {
    input_event event;
    event.type = input_event::kind::key;
    event.key = code;
    return event;
}

input_event escape_key() {
    return key_event(key_for_terminal_char(escape_char));
}

// What Alt can be held with: the printable characters, the blank aside (Alt-Space belongs
// to the window manager).
bool takes_alt(unsigned ch) {
    return ch > 0x20 && ch < 0x7F;
}

}  // namespace

input_waiter poll_waiter(int input_fd) {
    return [input_fd](int timeout_ms) {
        pollfd watched{input_fd, POLLIN, 0};
        return ::poll(&watched, 1, timeout_ms) > 0;
    };
}

terminal_key_reader::terminal_key_reader(input_waiter wait_for_input)
    : wait_for_input_(std::move(wait_for_input)) {
    for (const terminal_key& key : terminal_key_table()) {
        const char* sequence = tigetstr(key.capability);
        if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) continue;
        int code = key_defined(sequence);
        if (code > 0) keys_.emplace(code, key.code);
    }
}

std::optional<terminal_key_reader::raw_input> terminal_key_reader::next_raw() {
    if (pushed_back_) {
        raw_input input = *pushed_back_;
        pushed_back_.reset();
        return input;
    }
    wint_t value = 0;
    int result = wget_wch(stdscr, &value);
    if (result == ERR) return std::nullopt;
    return raw_input{result == KEY_CODE_YES, unsigned(value)};
}

std::optional<terminal_key_reader::raw_input> terminal_key_reader::next_byte() {
    if (pushed_back_) return next_raw();
    const int result = wgetch(stdscr);
    if (result == ERR) return std::nullopt;
    if (result < KEY_MIN) return raw_input{false, unsigned(result)};
    // A key whose sequence is a single printable byte (Backspace's DEL, 0x7F) is that byte.
    char* bound = keybound(result, 0);
    std::optional<raw_input> byte;
    if (bound != nullptr && bound[0] != '\0' && bound[1] == '\0')
        byte = raw_input{false, unsigned(static_cast<unsigned char>(bound[0]))};
    std::free(bound);
    if (byte && byte->value >= first_printable_byte) return byte;
    return raw_input{true, unsigned(result)};
}

std::optional<terminal_key_reader::raw_input> terminal_key_reader::next_byte_or_wait() {
    if (std::optional<raw_input> input = next_byte()) return input;
    if (!wait_for_input_(escape_delay_ms)) return std::nullopt;
    return next_byte();
}

std::optional<terminal_key_reader::raw_input> terminal_key_reader::next_raw_or_wait() {
    if (std::optional<raw_input> input = next_raw()) return input;
    if (!wait_for_input_(escape_delay_ms)) return std::nullopt;
    return next_raw();
}

std::optional<input_event> terminal_key_reader::read() {
    if (std::optional<input_event> report = take_mouse_report()) return report;
    while (std::optional<raw_input> input = next_raw()) {
        if (std::optional<input_event> event = decode(*input)) return event;
    }
    return std::nullopt;
}

std::optional<input_event> terminal_key_reader::decode(raw_input input) {
    if (input.is_key) {
        if (input.value == KEY_MOUSE) return decode_mouse();
        auto found = keys_.find(int(input.value));
        if (found == keys_.end()) return std::nullopt;  // a key the PC does not have
        return key_event(found->second);
    }
    if (input.value == escape_char) return decode_after_escape();
    key_code code = key_for_terminal_char(char32_t(input.value));
    if (code == 0) return std::nullopt;
    return key_event(code);
}

std::optional<input_event> terminal_key_reader::decode_after_escape() {
    std::optional<raw_input> next = next_raw();
    // What is there at once came in the same burst as the Esc.
    bool same_burst = next.has_value();
    if (!next && wait_for_input_(escape_delay_ms)) next = next_raw();
    if (!next) return escape_key();
    if (!next->is_key && (next->value == '[' || next->value == 'O')) {
        return decode_sequence(char(next->value));
    }
    if (same_burst && !next->is_key && takes_alt(next->value)) {
        return key_event(alt_key_for_terminal_char(char32_t(next->value)));
    }
    pushed_back_ = next;
    return escape_key();
}

std::optional<input_event> terminal_key_reader::decode_sequence(char intro) {
    std::string body(1, intro);
    for (;;) {
        std::optional<raw_input> next = next_raw_or_wait();
        if (!next && body.size() == 1) {
            // Nothing came after the "[" or "O": it was typed after an Esc, not sent with it.
            pushed_back_ = raw_input{false, unsigned(intro)};
            return escape_key();
        }
        if (!next) return std::nullopt;  // cut short: not a key
        if (next->is_key || next->value < 0x20 || next->value > 0x7E) {
            pushed_back_ = next;  // the sequence was cut short by the next key
            return std::nullopt;
        }
        char ch = char(next->value);
        // An overlong sequence is still read to its end, so that none of it becomes typing.
        if (body.size() < longest_sequence) body += ch;
        bool parameter = (ch >= 0x20 && ch <= 0x3F);
        // The Linux console's F1-F5 are "\E[[A".."\E[[E": the second "[" is not yet the end.
        bool console_prefix = (body == "[[");
        if (parameter || console_prefix) continue;
        if (body.size() >= longest_sequence) return std::nullopt;
        if (body == classic_mouse_intro) return decode_classic_mouse();
        if (std::optional<sgr_mouse_event> mouse = parse_sgr_mouse(body))
            return sgr_mouse_report(*mouse);
        std::optional<key_code> code = key_for_escape_sequence(body);
        if (!code) return std::nullopt;
        return key_event(*code);
    }
}

std::optional<input_event> terminal_key_reader::decode_classic_mouse() {
    classic_mouse_bytes bytes{};
    for (unsigned char& byte : bytes) {
        // Each byte is waited for as long as the rest of any escape sequence: at the end of
        // the input, or when a line lost the report's end, the report is dropped in that time.
        std::optional<raw_input> next = next_byte_or_wait();
        if (!next) return std::nullopt;
        if (next->is_key || !classic_mouse_byte(next->value)) {
            pushed_back_ = next;  // the report was cut short by the next key
            return std::nullopt;
        }
        byte = static_cast<unsigned char>(next->value);
    }
    std::optional<classic_mouse_event> event = parse_classic_mouse(bytes);
    if (!event) return std::nullopt;
    return classic_mouse_report(*event);
}

// ncurses keeps the mouse events that came in together and hands them out newest first.
std::optional<input_event> terminal_key_reader::decode_mouse() {
    std::vector<MEVENT> newest_first;
    MEVENT event{};
    while (newest_first.size() < most_mouse_events && getmouse(&event) == OK) {
        newest_first.push_back(event);
    }
    for (auto it = newest_first.rbegin(); it != newest_first.rend(); ++it) {
        input_event report;
        report.type = input_event::kind::mouse;
        report.mouse = mouse_report_for(it->x, it->y, it->bstate);
        mouse_reports_.push_back(report);
    }
    return take_mouse_report();
}

std::optional<input_event> terminal_key_reader::take_mouse_report() {
    if (mouse_reports_.empty()) return std::nullopt;
    input_event report = mouse_reports_.front();
    mouse_reports_.pop_front();
    return report;
}

namespace {

// A press while the button is already down is a drag: the pointer moves, no new press.
bool track_button(bool& down, bool press, bool release) {
    const bool new_press = press && !down;
    if (press) down = true;
    if (release) down = false;
    return new_press;
}

}  // namespace

mouse_report terminal_key_reader::mouse_report_for(int col, int row, unsigned long buttons) {
    mouse_report report;
    report.row = std::clamp(row, 0, screen_rows - 1);
    report.col = std::clamp(col, 0, screen_cols - 1);
    mmask_t state = mmask_t(buttons);
    report.left_pressed =
        track_button(left_down_, state & BUTTON1_PRESSED, state & BUTTON1_RELEASED) ||
        (state & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON1_TRIPLE_CLICKED));
    report.right_pressed =
        track_button(right_down_, state & BUTTON3_PRESSED, state & BUTTON3_RELEASED) ||
        (state & (BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED | BUTTON3_TRIPLE_CLICKED));
    report.left_down = left_down_;
    report.right_down = right_down_;
    return report;
}

namespace {

input_event mouse_event_at(int col, int row) {
    input_event report;
    report.type = input_event::kind::mouse;
    report.mouse.row = std::clamp(row, 0, screen_rows - 1);
    report.mouse.col = std::clamp(col, 0, screen_cols - 1);
    return report;
}

}  // namespace

input_event terminal_key_reader::sgr_mouse_report(const sgr_mouse_event& event) {
    using button = sgr_mouse_event::button_kind;
    input_event report = mouse_event_at(event.col, event.row);
    const bool press = !event.released && !event.motion;
    if (event.button == button::left)
        report.mouse.left_pressed = track_button(left_down_, press, event.released);
    if (event.button == button::right)
        report.mouse.right_pressed = track_button(right_down_, press, event.released);
    report.mouse.left_down = left_down_;
    report.mouse.right_down = right_down_;
    return report;
}

// The release names no button: every button that was down is up, as one button at a time is
// what the encoding was made for.
input_event terminal_key_reader::classic_mouse_report(const classic_mouse_event& event) {
    using action = classic_mouse_event::action;
    input_event report = mouse_event_at(event.col, event.row);
    const bool release = event.what == action::release;
    report.mouse.left_pressed = track_button(left_down_, event.what == action::press_left, release);
    report.mouse.right_pressed =
        track_button(right_down_, event.what == action::press_right, release);
    report.mouse.left_down = left_down_;
    report.mouse.right_down = right_down_;
    return report;
}

}  // namespace platform
