/*
 * Draws the numbered list of record lines and colours its rows. Text goes through the window that
 * is active, while colouring moves the screen cursor to fixed cells worked out from the window's
 * constants, so the window must stay where it was opened.
 */
#include "import/record_lines_window.h"

#include "import/text_lines.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace import {

bool is_arrow(kit::key_code key, kit::key_code arrow) {
    return kit::key_char(key) == 0 && kit::key_scan(key) == kit::key_scan(arrow);
}

kit::window_handle open_lines_window(int bottom) {
    return kit::open_window({.top = lines_window_top,
                             .left = lines_window_left,
                             .bottom = bottom,
                             .right = lines_window_right,
                             .border = kit::border_single,
                             .border_attr = kit::palette::pop_up,
                             .text_attr = kit::palette::pop_up});
}

void show_record_line(int line, char lead, const std::string& text) {
    kit::window_cursor(line - 1, 0);
    // The lead, the number and "> " take 5 cells; with up to 39 characters of text the line fills
    // the 44 cells of the bar.
    kit::window_printf("%c%2i> %s", lead, line, std::string(without_break(text)).c_str());
}

void paint_line_row(int line, kit::attribute attr) {
    constexpr int first_interior_row = lines_window_top + 1;
    constexpr int first_interior_col = lines_window_left + 1;
    kit::set_screen_cursor(first_interior_row + line - 1, first_interior_col);
    kit::paint_cells(attr, bar_cells);
}

}  // namespace import
