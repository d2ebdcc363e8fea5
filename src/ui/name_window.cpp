#include "ui/name_window.h"

#include "kit/form.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace ui {

namespace {

constexpr int field_row = 1, field_col = 5;
constexpr kit::attribute window_attr = 0x70;
constexpr kit::attribute field_area_attr = 0x07;
constexpr kit::attribute field_attr = 0x0E;
constexpr char field_area[] = "                              ";  // 30 blanks

}  // namespace

dialog name_window(const char* question) {
    return {.top = 8,
            .left = 15,
            .bottom = 11,
            .right = 57,
            .border = kit::border_double,
            .attr = window_attr,
            .texts = {{0, 1, window_attr, question},
                      {field_row, field_col, field_area_attr, field_area}},
            .cursor_row = field_row,
            .cursor_col = field_col};
}

std::optional<std::string> read_name(int length) {
    kit::paint_cells(field_attr, name_field_cells);
    kit::window_cursor(field_row, field_col);
    char typed[name_field_cells + 1] = {};
    if (kit::input_formatted(typed, std::string(std::size_t(length), '*').c_str()) != 0)
        return std::nullopt;
    return std::string(typed);
}

}  // namespace ui
