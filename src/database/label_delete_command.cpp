// Delete: the label file is copied without the current label and the copy renamed over it;
// marks stay with their label numbers.
#include "database/database_state.h"
#include "database/label_commands.h"
#include "database/label_dialogs.h"
#include "database/label_file.h"
#include "database/label_removal.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "database/refusal.h"
#include "kit/window.h"
#include "ui/main_screen_state.h"

namespace database {

namespace {

bool label_is_current() {
    const auto& state = database::state();
    return database_loaded() && state.current_label >= 1 &&
           state.current_label <= state.label_count;
}

void remove_current_label() {
    auto& state = database::state();
    switch (remove_label_from_file(state.current_label)) {
        case removal_result::removed:
            --state.label_count;
            break;
        case removal_result::cannot_open_label_file:
            refuse(message::cannot_open_label_file);
            break;
        case removal_result::cannot_create_scratch_file:
            refuse(message::cannot_open_scratch_file);
            break;
        case removal_result::not_replaced:
            refuse(message::label_not_deleted);
            break;
    }
}

}  // namespace

void delete_label() {
    auto& state = database::state();
    if (state.form_in_progress) return;
    // The label window is made active before the refusals, so that their error box opens
    // below the label window's cursor.
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    if (refused(label_command_refusal(message::nothing_to_delete))) return;
    form_in_progress_scope form_running;
    ui::dialog_window question = ui::open_dialog(delete_question);
    // A hot key pressed at the question (Load) may have left no label current meanwhile.
    if (question.answer() == 'Y' && label_is_current()) remove_current_label();
    if (state.current_label > state.label_count) state.current_label = state.label_count;
    if (state.label_count == 0) {
        clear_record();
    } else {
        read_label(state.current_label);
    }
    show_label();
}

}  // namespace database
