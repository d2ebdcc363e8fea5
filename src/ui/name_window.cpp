/*
 * Describes the dialog that asks for a slot name, reads the name typed there and offers the slots
 * as a pick list. The caller has to open what name_window returns before calling read_name, which
 * places its cursor by the same field position.
 */
#include "ui/name_window.h"

#include "kit/dialogs.h"
#include "kit/form.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/messages.h"

namespace ui {

namespace {

constexpr int field_row = 1, field_col = 5;
constexpr char field_area[] = "                              ";  // 30 blanks

}  // namespace

dialog name_window(const char* question) {
    return {.top = 8,
            .left = 15,
            .bottom = 11,
            .right = 57,
            .border = kit::border_double,
            .attr = kit::palette::pop_up,
            .texts = {{0, 1, kit::palette::pop_up, question},
                      {field_row, field_col, kit::palette::plain, field_area}},
            .cursor_row = field_row,
            .cursor_col = field_col};
}

std::optional<std::string> read_name(int length) {
    kit::paint_cells(kit::palette::name_entry, name_field_cells);
    kit::window_cursor(field_row, field_col);
    // The picture has one star per character, so a length over 29 would let more be typed than the
    // buffer holds with its terminator.
    char typed[name_field_cells + 1] = {};
    // A nonzero result gives none; zero returns the text even if it is empty.
    if (kit::input_formatted(typed, std::string(std::size_t(length), '*').c_str()) != 0)
        return std::nullopt;
    return std::string(typed);
}

int pick_slot(const char* const* names) {
    return kit::pick_list({.window = {.top = 6,
                                      .left = 40,
                                      .bottom = 18,
                                      .right = 72,
                                      .border = kit::border_double,
                                      .border_attr = kit::palette::pop_up,
                                      .text_attr = kit::palette::pop_up},
                           .bar_attr = kit::palette::list_bar,
                           .strings = names,
                           .open = add_shadow});
}

}  // namespace ui
