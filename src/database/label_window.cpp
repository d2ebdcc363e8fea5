#include "database/label_window.h"

#include <cstdio>
#include <cstring>

#include "core/label_record_layout.h"
#include "database/database_state.h"
#include "database/label_marks.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/dialog.h"
#include "ui/main_screen_state.h"

namespace database {

namespace {

// Cells each value takes in the window.
constexpr int key_cells = 10;
constexpr int line_cells = 40;

// The text cut or filled with blanks to `cells` characters (a label window is redrawn for
// every label of a print job, so this is done by hand rather than by a formatted print).
void print_padded(window_place place, int cells, const char* text) {
    char shown[line_cells + 1];
    const std::size_t length = strnlen(text, std::size_t(cells));
    std::memcpy(shown, text, length);
    std::memset(shown + length, ' ', std::size_t(cells) - length);
    shown[cells] = '\0';
    kit::window_print(place.row, place.col, kit::palette::label_value, shown);
}

}  // namespace

void show_label_number(std::int32_t number) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%6ld", static_cast<long>(number));
    kit::window_print(number_place.row, number_place.col, kit::palette::label_number, shown);
}

void show_label() {
    auto& state = database::state();
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    const core::label_record& label = state.current_record;
    for (int key = 0; key < core::key_count; ++key) {
        print_padded(key_places[key], key_cells, label.keys[key]);
    }
    for (int line = 0; line < core::line_count; ++line) {
        print_padded({first_line_row + line, line_col}, line_cells, label.lines[line]);
    }
    show_label_number(state.current_label);
    // Right-justified in four cells; the field holds at most two characters.
    char copies[core::copies_width + 2] = "    ";
    const std::size_t length = strnlen(label.copies, core::copies_width);
    std::memcpy(copies + sizeof copies - 1 - length, label.copies, length);
    kit::window_print(copies_shown_place.row, copies_shown_place.col, kit::palette::label_number,
                      copies);
    kit::window_print(mark_place.row, mark_place.col, kit::palette::label_number,
                      label_marked(state.current_label) ? "Yes" : "No ");
}

void clear_record() {
    for (auto field : label_fields(database::state().current_record)) {
        std::memset(field.data(), ' ', field.size() - 1);
        field.back() = '\0';
    }
}

}  // namespace database
