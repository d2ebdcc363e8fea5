#define NCURSES_NOMACROS
#include "platform/curses_screen.h"

#include <curses.h>

#include <string_view>

namespace platform {

namespace {

// How the two kinds of mouse report start: SGR's "ESC [ <" (xterm's description names it as
// its mouse key) and the classic "ESC [ M" and three bytes (tmux's, screen's and the Linux
// console's). The key reader decodes the rest of both.
constexpr std::string_view sgr_mouse_start = "\033[<";
constexpr std::string_view classic_mouse_start = "\033[M";

bool mouse_report_start(std::string_view key) {
    return key.substr(0, sgr_mouse_start.size()) == sgr_mouse_start || key == classic_mouse_start;
}

// A description that names the start of a report as its mouse key would have ncurses read the
// rest of every report itself, with blocking reads: an SGR report until the "M" or "m" that
// ends it, a classic one until its three bytes have come. A report cut short would swallow the
// keys typed after it, and the end of the input would keep it reading for ever. Taken out of
// ncurses' keys, the report reaches the key reader, which reads it within the escape delay
// like any other sequence.
void leave_mouse_reports_to_the_key_reader() {
    // ncurses learns the terminal's mouse the first time it is asked for, and for a description
    // that names no mouse key but has "xterm" in its name (aixterm's) adds xterm's own then.
    // Asked for here and let go at once, so that the key is there to be taken out.
    if (mousemask(ALL_MOUSE_EVENTS, nullptr) != 0) mousemask(0, nullptr);
    std::string_view keys[] = {sgr_mouse_start, classic_mouse_start, {}};
    const char* named = tigetstr("kmous");
    if (named != nullptr && named != reinterpret_cast<const char*>(-1)) keys[2] = named;
    for (std::string_view key : keys) {
        if (!mouse_report_start(key)) continue;
        const std::string text(key);
        if (key_defined(text.c_str()) == KEY_MOUSE) define_key(text.c_str(), 0);
    }
}

}  // namespace

curses_screen::curses_screen(const char* type, std::FILE* out, std::FILE* in) {
    screen_ = newterm(type, out, in);
    if (!screen_) return;
    set_term(screen_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    leave_mouse_reports_to_the_key_reader();
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(0);
    mouseinterval(0);  // presses and releases as they happen, no click detection delay
}

curses_screen::~curses_screen() {
    if (!screen_) return;
    end();
    delscreen(screen_);
}

void curses_screen::make_current() {
    if (screen_) set_term(screen_);
}

void curses_screen::end() {
    if (!screen_) return;
    set_term(screen_);
    if (!isendwin()) endwin();
}

namespace {

// A terminfo padding mark: "$<" a delay in milliseconds (digits, a point, "*" and "/") ">".
std::size_t padding_length(std::string_view text, std::size_t at) {
    if (text.substr(at, 2) != "$<") return 0;
    const std::size_t close = text.find('>', at + 2);
    if (close == std::string_view::npos || close == at + 2) return 0;
    const std::string_view delay = text.substr(at + 2, close - at - 2);
    if (delay.find_first_not_of("0123456789.*/") != std::string_view::npos) return 0;
    return close - at + 1;
}

}  // namespace

std::string without_padding(std::string_view capability) {
    // The frames go to the terminal through the program's own writer rather than tputs, and a
    // terminal of today keeps up without the delays: each mark goes, as tputs drops it when no
    // padding is needed, and never reaches the screen as text.
    std::string out;
    out.reserve(capability.size());
    for (std::size_t at = 0; at < capability.size();) {
        if (const std::size_t mark = padding_length(capability, at)) {
            at += mark;
            continue;
        }
        out += capability[at++];
    }
    return out;
}

std::string curses_screen::capability(const char* name) const {
    if (!screen_) return {};
    set_term(screen_);
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return without_padding(value);
}

}  // namespace platform
