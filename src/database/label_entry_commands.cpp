// Add and Edit: a form over the label window's cells, then a question; a label that cannot be
// written is reported and neither counted nor shown as stored.
#include <cstdio>
#include <string>

#include "database/database_state.h"
#include "database/label_commands.h"
#include "database/label_dialogs.h"
#include "database/label_file.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "database/refusal.h"
#include "kit/form.h"
#include "kit/window.h"
#include "ui/main_screen_state.h"

namespace database {

namespace {

// Appends the work label as label label_count + 1 and makes it current.
void store_new_label() {
    auto& state = database::state();
    const label_record before = state.current_record;
    state.current_record = state.entry_buffer;
    if (write_label(state.label_count + 1) != 1) {
        state.current_record = before;
        refuse(message::label_not_added);
        return;
    }
    ++state.label_count;
    state.current_label = state.label_count;
}

}  // namespace

void add_label() {
    auto& state = database::state();
    if (state.form_in_progress) return;
    if (refused(label_command_refusal())) return;
    form_in_progress_scope form_running;
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    show_label_number(state.label_count + 1);
    std::snprintf(state.entry_buffer.copies, copies_width, "01");
    if (!run_label_form(state.entry_buffer, kit::field_blank, kit::field_keep_clear_on_type)) {
        show_label();
        return;
    }
    ui::dialog_window question = ui::open_dialog(add_question);
    if (question.answer() == 'Y') store_new_label();
    show_label();
}

void edit_label() {
    auto& state = database::state();
    if (state.form_in_progress) return;
    if (refused(label_command_refusal(message::nothing_to_edit))) return;
    form_in_progress_scope form_running;
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    // Step, jump, search and load keep working inside the form and may make another label (or
    // database) current meanwhile: the form edits a copy, which goes back to the label it was
    // taken from.
    const std::string edited_file = state.label_file_name;
    const std::int32_t edited_number = state.current_label;
    label_record edited = state.current_record;
    if (!run_label_form(edited, kit::field_keep, kit::field_keep)) {
        show_label();
        return;
    }
    ui::dialog_window question = ui::open_dialog(edit_question);
    if (question.answer() == 'Y' && write_label_to(edited_file, edited_number, edited) != 1)
        refuse(message::label_not_changed);
    // What the file holds is shown: the edits after Y, the stored label after N.
    read_label(state.current_label);
    show_label();
}

}  // namespace database
