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
void print_padded(kit::window_handle window, window_place place, int cells, const char* text) {
    char shown[line_cells + 1];
    const std::size_t length = strnlen(text, std::size_t(cells));
    std::memcpy(shown, text, length);
    std::memset(shown + length, ' ', std::size_t(cells) - length);
    shown[cells] = '\0';
    kit::window_print_to(window, place.row, place.col, kit::palette::label_value, shown);
}

// A label number right-aligned in its 6 cells.
struct number_text {
    explicit number_text(std::int32_t number) {
        std::snprintf(shown, sizeof shown, "%6ld", static_cast<long>(number));
    }
    char shown[16];
};

void draw_into(kit::window_handle window, const core::label_record& label, std::int32_t number) {
    for (int key = 0; key < core::key_count; ++key) {
        print_padded(window, key_places[key], key_cells, label.keys[key]);
    }
    for (int line = 0; line < core::line_count; ++line) {
        print_padded(window, {first_line_row + line, line_col}, line_cells, label.lines[line]);
    }
    kit::window_print_to(window, number_place.row, number_place.col, kit::palette::label_number,
                         number_text(number).shown);
    // Right-justified in four cells; the field holds at most two characters.
    char copies[core::copies_width + 2] = "    ";
    const std::size_t length = strnlen(label.copies, core::copies_width);
    std::memcpy(copies + sizeof copies - 1 - length, label.copies, length);
    kit::window_print_to(window, copies_shown_place.row, copies_shown_place.col,
                         kit::palette::label_number, copies);
    kit::window_print_to(window, mark_place.row, mark_place.col, kit::palette::label_number,
                         label_marked(number) ? "Yes" : "No ");
}

}  // namespace

void show_label_number(std::int32_t number) {
    kit::window_print(number_place.row, number_place.col, kit::palette::label_number,
                      number_text(number).shown);
}

void show_label() {
    auto& state = database::state();
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    draw_into(kit::active_window(), state.current_record, state.current_label);
}

void draw_label(const core::label_record& label, std::int32_t number) {
    draw_into(ui::main_screen().label_window, label, number);
}

void clear_record() {
    for (auto field : label_fields(database::state().current_record)) {
        std::memset(field.data(), ' ', field.size() - 1);
        field.back() = '\0';
    }
}

}  // namespace database
