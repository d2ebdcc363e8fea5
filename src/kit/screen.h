#pragma once
// Whole-screen output: the screen is 80 x 25 cells, windows stacked over a background.
#include "kit/kit.h"
#include "platform/terminal.h"

namespace kit {

using platform::screen_cell;
constexpr int screen_rows = platform::screen_rows;
constexpr int screen_cols = platform::screen_cols;

void video_start();
void hide_cursor();
void show_cursor();
// Block cursor (insert mode) or the normal underline cursor.
void set_block_cursor(bool block);

// Fills the part of the area that lies on the screen.
void screen_fill(const rectangle& area, std::uint8_t ch, attribute attr);
void screen_print(int row, int col, attribute attr, const char* text);
// Gives `count` cells from the cursor the attribute, keeping their characters; the cursor
// ends after them.
void paint_cells(attribute attr, int count);

// Shows the cursor for as long as it lives (while the user types into a form or an input
// line), then gives the cursor back the visibility it had: the program hides the cursor for
// the whole run, but a user must see where the typing goes.
class cursor_shown {
  public:
    cursor_shown();
    ~cursor_shown();
    cursor_shown(const cursor_shown&) = delete;
    cursor_shown& operator=(const cursor_shown&) = delete;

  private:
    bool was_hidden_;
};

// What the screen shows now (windows composed over the background, shadows applied).
screen_cell screen_cell_at(int row, int col);
// The screen cursor (absolute row and column).
int screen_cursor_row();
int screen_cursor_col();
void set_screen_cursor(int row, int col);

// Sends the screen to the terminal (only if it changed since the last time).
void present_screen();
// Runs before the screen is composed, to be sent to the terminal or read back: a long loop
// that would redraw a window for every item it works on draws it only then, so that what is
// seen is the same. Returns the hook it replaces (empty when there was none).
action set_screen_catch_up(action hook);
// Counts the changes made to the screen, its windows or its cursor: while the count stays
// the same, every cell is as it was.
std::uint64_t screen_change_count();

}  // namespace kit
