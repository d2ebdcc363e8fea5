#pragma once
// Framed windows stacked over the screen; the top one is the active window.
#include "kit/kit.h"

namespace kit {

// Border types.
enum border_type : int {
    border_single = 0,
    border_double = 1,
    border_single_double = 2,  // single horizontal, double vertical lines
    border_double_single = 3,  // double horizontal, single vertical lines
    border_half_block = 4,
    border_none = 5,
};

// Title positions.
enum title_position : int { title_left = 1, title_centre = 2, title_right = 3 };

// Where a window goes and how it looks. A plain value: keep it in a table or make it in a
// function; name the fields when writing one.
struct window_spec {
    int top, left, bottom, right;  // outer corners; the border lies on them
    int border;                    // a border_type
    attribute border_attr;
    attribute text_attr;  // the interior, and what is printed in it unless told otherwise
};

// Opens the window on top of the others and makes it active: its handle, or 0 (status 9 for
// a border type that does not exist, 5 for corners off the screen or too close together).
window_handle open_window(const window_spec& window);
void close_window();
void activate_window(window_handle handle);
window_handle active_window();
attribute window_text_attr();
void window_title(const char* text, int position, attribute attr);
void window_shadow(attribute attr);
void window_attr(attribute attr);
void window_clear(attribute attr);
void window_cursor(int row, int col);
void window_print(int row, int col, attribute attr, const char* text);
void window_print_to(window_handle handle, int row, int col, attribute attr, const char* text);
void window_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Fills an area of the active window's interior (status 5 unless all of it is inside).
void window_fill(const rectangle& area, std::uint8_t ch, attribute attr);
// Directions for window_move.
enum move_direction : int { move_down = 0, move_up = 1, move_left = 2, move_right = 3 };
void window_move(int direction);

// The active window's geometry and cursor, for kit modules built on windows.
struct window_geometry {
    int top = 0, left = 0, bottom = 0, right = 0;  // outer corners
    int inner_top = 0, inner_left = 0;             // first interior cell (absolute)
    int rows = 0, cols = 0;                        // interior size
};
window_geometry active_window_geometry();
int window_cursor_row();
int window_cursor_col();

// The tab stops of window_printf (8 at start).
void set_tab_width(int width);

}  // namespace kit
