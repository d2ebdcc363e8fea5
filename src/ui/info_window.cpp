/*
 * Writes values into the info window through its handle, at one fixed column. The two filling
 * writers add blanks to a short value first and then go through show_info_value.
 */
#include "ui/info_window.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "kit/palette.h"
#include "kit/window.h"
#include "ui/main_screen_state.h"

namespace ui {

void show_info_value(info_row row, const char* text) {
    kit::window_print_to(ui::main_screen().info_window, row, info_value_col,
                         kit::palette::info_value, text);
}

void show_info_value_padded(info_row row, const char* text) {
    char padded[info_value_cells + 1];
    // strnlen stops at 17, so text[length] is the terminator exactly when the text fits; that test
    // below picks the padded copy.
    std::size_t length = strnlen(text, info_value_cells);
    std::memcpy(padded, text, length);
    std::memset(padded + length, ' ', info_value_cells - length);
    padded[info_value_cells] = '\0';
    // A longer text is not cut here: the window cuts it at its border.
    show_info_value(row, text[length] == '\0' ? padded : text);
}

void show_info_count(info_row row, long value) {
    constexpr std::size_t widest_count = 4;
    const std::size_t blanks = row == info_label_count ? 5 : 2;
    char text[32];
    const std::size_t digits = std::size_t(std::to_chars(text, text + 20, value).ptr - text);
    // 42 on the label row gives max(2, 4) + 5 = 9 cells: two digits and seven blanks.
    const std::size_t length = std::max(digits, widest_count) + blanks;
    std::memset(text + digits, ' ', length - digits);
    text[length] = '\0';
    show_info_value(row, text);
}

}  // namespace ui
