#include "printing/line_styles.h"

#include <functional>

#include "core/line_styles.h"

#include "database/label_window.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "printing/printer_setup.h"
#include "printing/printing_state.h"
#include "ui/dialog.h"
#include "ui/main_screen_state.h"
#include "ui/messages.h"

namespace printing {

namespace {

constexpr int first_style_row = 4;  // the label window's row of line 1
constexpr int style_col = 8;

char* style_of(int line) {
    return printing::state().printer_settings.line_styles[line];
}

void draw_line_styles() {
    const ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    kit::window_attr(kit::palette::label_value);
    for (int line = 1; line < core::line_style_entries; ++line) {
        kit::window_cursor(first_style_row + line - 1, style_col);
        kit::window_printf("%-41s", core::describe_style(core::style_text(style_of(line))).c_str());
    }
}

// A failed save is reported once: moving onto Style settings shows and saves the styles twice
// (the item's hook and its menu's open function) and "change All" saves six times.
void report_styles_saved(bool saved) {
    bool& shown = printing::state().styles_failure_shown;
    if (!saved && !shown) ui::refuse(styles_not_saved);
    shown = !saved;
}

bool show_and_save_line_styles() {
    ui::add_shadow();
    draw_line_styles();
    return save_printer_settings();  // the styles are part of the settings record
}

// Changes the target line's style (each line's in turn for all_lines, showing and saving the
// styles after each) and reports a failed save once for the whole command.
void change_target_styles(const std::function<void(char* style)>& change) {
    printing_state& p = printing::state();
    p.styles_failure_shown = false;
    bool saved = true;
    if (p.style_target == all_lines) {
        for (int line = 1; line < core::line_style_entries; ++line) {
            p.style_target = line;
            change(style_of(line));
            saved = show_and_save_line_styles() && saved;
        }
        p.style_target = all_lines;
    } else if (p.style_target >= 1 && p.style_target < core::line_style_entries) {
        change(style_of(p.style_target));
        saved = show_and_save_line_styles();
    }
    report_styles_saved(saved);
}

}  // namespace

void set_style_letter(int position, char letter) {
    change_target_styles([=](char* style) { core::set_style_letter(style, position, letter); });
}

void toggle_user_defined() {
    change_target_styles(core::toggle_user_defined);
}

void show_line_styles() {
    report_styles_saved(show_and_save_line_styles());
}

void leave_style_settings() {
    printing::state().styles_failure_shown = false;
    database::show_label();
}

}  // namespace printing
