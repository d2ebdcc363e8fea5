// The import command from its guards to its end: the backdrop, the steps, and the label that
// was current before shown again.
#include <cstdint>

#include "database/database_state.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "import/backdrop.h"
#include "import/import_commands.h"
#include "import/import_messages.h"
#include "import/import_run.h"
#include "macros/macro_recording.h"
#include "ui/messages.h"

namespace import {

namespace {

// The steps after the backdrop: true when labels were imported, false when the user left.
bool pick_map_and_import(import_run& run) {
    while (pick_import_file(run) == 1) {
        if (!run.relist_pending) return false;
    }
    const int record_length = choose_record_length(run);
    if (record_length == 0 || map_fields(run, record_length) == 0) return false;
    run_import(run, record_length);
    return true;
}

}  // namespace

void import_labels() {
    auto& state = database::state();
    macros::cancel_recording();
    if (state.form_in_progress) return;
    database::form_in_progress_scope form_running;
    const std::int32_t remembered_label = state.current_label;
    if (!database::database_loaded()) {
        ui::refuse(message::no_database);
        return;
    }
    // A read-only or full database takes no labels.
    if (ui::refused(database::label_append_refusal())) return;
    import_run run;
    note_starting_place(run);
    run.backdrop = open_backdrop();
    const bool imported = pick_map_and_import(run);
    if (imported) {
        // A database that was empty before shows its first label, not label 0 of a database
        // that now holds labels.
        state.current_label = remembered_label == 0 && state.label_count > 0 ? 1 : remembered_label;
        database::read_into_memory(state.current_label);
    }
    close_window_of(run.backdrop);
    if (imported) database::show_label();
}

}  // namespace import
