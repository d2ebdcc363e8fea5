#pragma once
// Shows the kit's 80 x 25 screen on the real terminal through ncurses. Only the cells that
// changed since the last frame are sent; a terminal smaller than the screen gets a message
// instead, and the screen comes back when the terminal is made large enough.
#include <array>
#include <string>
#include <vector>

#include "platform/curses_colours.h"
#include "platform/curses_session.h"
#include "platform/terminal.h"

namespace platform {

// The paragraphs broken into lines of at most `width` characters at blanks; a word longer
// than a line is cut. Each paragraph starts a new line.
std::vector<std::string> wrap_words(const std::vector<std::string>& paragraphs, int width);

class ncurses_terminal : public terminal {
  public:
    explicit ncurses_terminal(curses_session& session);
    void present(const screen_frame& frame) override;
    void bell() override;
    void console_message(const std::string& text) override;

  private:
    void redraw();
    void draw_frame();
    void draw_cell(int row, int col, const screen_cell& cell);
    void place_cursor();
    void show_too_small_message();

    curses_session& session_;
    curses_colours colours_;
    std::array<wchar_t, 256> glyphs_{};
    bool cursor_shapes_ = false;  // the terminal can switch between block and underline

    screen_frame wanted_{};
    bool have_frame_ = false;
    screen_frame shown_{};
    bool shown_valid_ = false;  // shown_ is what the terminal shows
    bool showing_message_ = false;
};

}  // namespace platform
