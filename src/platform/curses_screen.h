#pragma once
// One ncurses screen: a terminal of a given type on an input and an output stream, set up to
// deliver every key as it is typed (no line editing, no echo, no signals from Ctrl-C,
// Enter kept apart from Ctrl-J, keys decoded, never blocking). ncurses decodes a key's escape
// sequence only from bytes that have already arrived and hands over an Esc at once: the key
// reader itself waits for the rest of a sequence (escape_delay_ms), so that it can tell a
// character sent together with an Esc from one typed after it. Mouse reports, SGR and classic,
// are left to the key reader too, even where the description names their start as its mouse
// key.
#include <cstdio>
#include <string>
#include <string_view>

struct screen;  // ncurses' SCREEN

namespace platform {

// How long the key reader waits after an Esc for the rest of an escape sequence that a slow
// line has split.
constexpr int escape_delay_ms = 25;

// A terminfo string without its padding marks ("$<5>", "$<2*/>"), as tputs sends it to a
// terminal that needs no padding: the marks are never sent as text.
std::string without_padding(std::string_view capability);

class curses_screen {
  public:
    // `type` nullptr: the type named by the TERM environment setting.
    curses_screen(const char* type, std::FILE* out, std::FILE* in);
    ~curses_screen();
    curses_screen(const curses_screen&) = delete;
    curses_screen& operator=(const curses_screen&) = delete;

    bool ok() const { return screen_ != nullptr; }
    // Makes this the screen that ncurses calls act on.
    void make_current();
    // Ends full-screen mode (the terminal is as it was before); safe to call twice.
    void end();
    // The value of a string capability of the terminal description, its padding marks taken
    // out (without_padding); empty when absent.
    std::string capability(const char* name) const;

  private:
    ::screen* screen_ = nullptr;
};

}  // namespace platform
