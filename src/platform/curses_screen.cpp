#define NCURSES_NOMACROS
#include "platform/curses_screen.h"

#include <curses.h>

#include <string_view>

namespace platform {

namespace {

// How an SGR mouse report starts ("ESC [ <"); the key reader decodes the rest.
constexpr std::string_view sgr_mouse_start = "\033[<";

// A description that names the start of an SGR report as its mouse key (xterm's does) would
// have ncurses read the rest of every report itself, with blocking reads until the "M" or "m"
// that ends it: a report cut short would swallow the keys typed after it, and the end of the
// input would keep it reading for ever. Taken out of ncurses' keys, the report reaches the key
// reader as characters, which it reads within the escape delay like any other sequence.
void leave_sgr_mouse_reports_to_the_key_reader() {
    const char* mouse_key = tigetstr("kmous");
    if (mouse_key == nullptr || mouse_key == reinterpret_cast<const char*>(-1)) return;
    if (std::string_view(mouse_key).substr(0, sgr_mouse_start.size()) != sgr_mouse_start) return;
    define_key(mouse_key, 0);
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
    leave_sgr_mouse_reports_to_the_key_reader();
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
