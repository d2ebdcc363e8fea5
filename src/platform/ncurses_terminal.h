#pragma once
// Shows the kit's 80 x 25 screen on the real terminal. Each frame sends only the cells that
// changed since the last one, in one write: cursor movements and attribute changes only
// where the terminal is not already at that place or in that attribute. The sequences come
// from the terminal's description through ncurses. A terminal smaller than the screen gets a
// message instead, and the screen comes back when the terminal is made large enough.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/curses_colours.h"
#include "platform/curses_session.h"
#include "platform/terminal.h"

namespace platform {

// The paragraphs broken into lines of at most `width` characters at blanks; a word longer
// than a line is cut. Each paragraph starts a new line.
std::vector<std::string> wrap_words(const std::vector<std::string>& paragraphs, int width);

// The terminal description's sequences a frame is made of (empty where it has none).
struct terminal_sequences {
    std::string move, right, clear;  // cup, cuf, clear
    std::string plain, plain_colours, bold, blink, reverse, foreground, background;
    std::string cursor_hidden, cursor_normal, cursor_very_visible, cursor_style;
};

class ncurses_terminal : public terminal {
  public:
    explicit ncurses_terminal(curses_session& session);
    void present(const screen_frame& frame) override;
    void bell() override;
    void console_message(const std::string& text) override;

  private:
    void redraw();
    void draw_frame();
    void start_whole_screen();
    void draw_cell(int row, int col, const screen_cell& cell);
    void move_to(int row, int col);
    void use_attribute(std::uint8_t attr);
    void place_cursor();
    void show_too_small_message();
    void forget_terminal_state();

    curses_session& session_;
    curses_colours colours_;
    terminal_sequences sequences_;
    std::array<std::string, 256> glyphs_{};   // what each code page 437 byte is sent as
    std::array<terminal_look, 256> looks_{};  // what each attribute byte is shown as
    bool cursor_shapes_ = false;              // the terminal can switch block and underline
    // Writing the last cell of the terminal's bottom row would scroll the screen.
    bool bottom_right_scrolls_ = false;

    screen_frame wanted_{};
    bool have_frame_ = false;
    screen_frame shown_{};
    bool shown_valid_ = false;  // shown_ is what the terminal shows
    bool showing_message_ = false;

    // What the terminal is known to be in; no value where it is not known.
    std::optional<int> at_row_, at_col_;
    std::optional<std::uint8_t> attribute_in_force_;
    std::optional<int> cursor_level_;  // 0 hidden, 1 normal, 2 very visible (the block)
    std::optional<bool> cursor_block_;
};

}  // namespace platform
