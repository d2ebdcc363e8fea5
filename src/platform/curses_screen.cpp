#define NCURSES_NOMACROS
#include "platform/curses_screen.h"

#include <curses.h>

namespace platform {

curses_screen::curses_screen(const char* type, std::FILE* out, std::FILE* in) {
    screen_ = newterm(type, out, in);
    if (!screen_) return;
    set_term(screen_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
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

std::string curses_screen::capability(const char* name) const {
    if (!screen_) return {};
    set_term(screen_);
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

}  // namespace platform
