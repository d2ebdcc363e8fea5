#include "import/backdrop.h"

#include <string>

#include "import/record_lines_window.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace import {

namespace {

constexpr kit::attribute backdrop_attr = 0x31;
constexpr std::uint8_t light_shade = 0xB1;
constexpr int last_row = kit::screen_rows - 1;
constexpr int last_col = kit::screen_cols - 1;

}  // namespace

kit::window_handle open_backdrop() {
    const kit::window_handle backdrop =
        kit::open_window(0, 0, last_row, last_col, kit::border_none, backdrop_attr, backdrop_attr);
    kit::window_fill(0, 0, last_row, last_col, light_shade, backdrop_attr);
    return backdrop;
}

void show_key_line(kit::window_handle backdrop, const key_line& line) {
    std::string text = line.text;
    text.resize(kit::screen_cols, ' ');
    kit::window_print_to(backdrop, last_row, 0, normal_attr, text.c_str());
    for (const key_name& name : line.names) {
        if (name.text == nullptr) break;
        kit::window_print_to(backdrop, last_row, name.col, key_name_attr, name.text);
    }
}

void close_window_of(kit::window_handle window) {
    kit::activate_window(window);
    kit::close_window();
}

}  // namespace import
