#include "ui/info_window.h"

#include <algorithm>
#include <string>

#include "kit/window.h"
#include "ui/main_screen_state.h"

namespace ui {

void show_info_value(info_row row, const char* text) {
    kit::window_print_to(ui::main_screen().info_window, row, info_value_col, info_value_attr, text);
}

void show_info_value_padded(info_row row, const char* text) {
    std::string padded = text;
    if (padded.size() < std::size_t(info_value_cells)) padded.resize(info_value_cells, ' ');
    show_info_value(row, padded.c_str());
}

void show_info_count(info_row row, long value) {
    constexpr std::size_t widest_count = 4;
    const std::size_t blanks = row == info_label_count ? 5 : 2;
    std::string text = std::to_string(value);
    text.resize(std::max(text.size(), widest_count) + blanks, ' ');
    show_info_value(row, text.c_str());
}

}  // namespace ui
