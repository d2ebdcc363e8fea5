// Type 'n print: a label typed into the label window's form, printed straight to the standard
// printer device as six plain lines, as many times as asked, and not stored.
#include <cstdio>
#include <cstdlib>

#include "database/database_state.h"
#include "database/label_dialogs.h"
#include "database/label_window.h"
#include "kit/console.h"
#include "kit/form.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "printing/print_commands.h"
#include "ui/dialog.h"
#include "ui/main_screen_state.h"

namespace printing {

namespace {

constexpr ui::dialog print_question =
    database::yes_no_question(10, 10, "Do you wish to print", "     this label?");

const ui::dialog count_question = {
    .top = 10,
    .left = 10,
    .bottom = 16,
    .right = 35,
    .border = kit::border_double,
    .attr = kit::palette::pop_up,
    .texts = {{1, 1, kit::palette::pop_up_quiet, "How many times shall"},
              {2, 1, kit::palette::pop_up_quiet, "the label be printed?"},
              {4, 10, kit::palette::highlight, "  "}},
    .cursor_row = 4,
    .cursor_col = 10};

// Reads the count in the count question's window, which stays open while the label prints.
int read_count() {
    kit::window_attr(kit::palette::highlight);
    char count[3] = "01";
    kit::input_line(count, "##");
    return std::atoi(count);
}

void print_typed_label(const core::label_record& label, int times) {
    for (int copy = 0; copy < times; ++copy) {
        for (int line = 0; line < core::line_count - 1; ++line)
            kit::printer_printf("%s\n", label.lines[line]);
        kit::printer_printf("%s\n\n", label.lines[core::line_count - 1]);
    }
}

}  // namespace

void type_and_print() {
    database::database_state& st = database::state();
    if (st.form_in_progress) return;
    database::form_in_progress_scope form_running;
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    database::show_label_number(st.label_count + 1);
    std::snprintf(st.entry_buffer.copies, core::copies_width, "01");
    if (!database::run_label_form(st.entry_buffer, kit::field_blank,
                                  kit::field_keep_clear_on_type)) {
        database::show_label();
        return;
    }
    const ui::dialog_window question = ui::open_dialog(print_question);
    if (question.answer() == 'Y') {
        const ui::dialog_window count_window = ui::open_dialog(count_question);
        print_typed_label(st.entry_buffer, read_count());
    }
    database::show_label();
}

}  // namespace printing
