/*
 * Draws the import's full-screen background and the key line on its bottom row, and closes windows
 * by handle. The key line goes to the backdrop's handle, so it does not depend on which window is
 * active.
 */
#include "import/backdrop.h"

#include <string>

#include "import/record_lines_window.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace import {

namespace {

constexpr std::uint8_t light_shade = 0xB1;
constexpr int last_row = kit::screen_rows - 1;
constexpr int last_col = kit::screen_cols - 1;

}  // namespace

kit::window_handle open_backdrop() {
    const kit::window_handle backdrop =
        kit::open_window({.top = 0,
                          .left = 0,
                          .bottom = last_row,
                          .right = last_col,
                          .border = kit::border_none,
                          .border_attr = kit::palette::import_backdrop,
                          .text_attr = kit::palette::import_backdrop});
    kit::window_fill({.top = 0, .left = 0, .bottom = last_row, .right = last_col}, light_shade,
                     kit::palette::import_backdrop);
    return backdrop;
}

void show_key_line(kit::window_handle backdrop, const key_line& line) {
    std::string text = line.text;
    // Blanks up to the full width wipe out a longer key line shown before; text beyond the width
    // is cut.
    text.resize(kit::screen_cols, ' ');
    kit::window_print_to(backdrop, last_row, 0, kit::palette::pop_up, text.c_str());
    // Each name is printed over the same letters in the text: "F1" at column 1 covers the F1 of "
    // F1-Help".
    for (const key_name& name : line.names) {
        if (name.text == nullptr) break;
        kit::window_print_to(backdrop, last_row, name.col, kit::palette::pop_up_accent, name.text);
    }
}

void close_window_of(kit::window_handle window) {
    // close_window takes no handle, so the window to close is made the active one first.
    kit::activate_window(window);
    kit::close_window();
}

}  // namespace import
