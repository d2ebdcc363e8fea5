/*
 * Decides whether a label command may start, and brings labels and their count from the core's
 * file functions into the shared state. The three refusal checks are stacked, the stricter asking
 * the looser first, so the first reason that applies is returned.
 */
#include "database/loaded_database.h"

#include "core/label_file.h"
#include "database/database_messages.h"
#include "database/database_state.h"
#include "database/label_marks.h"
#include "database/label_window.h"

namespace database {

bool database_loaded() {
    return database::state().loaded_slot != database::no_database;
}

const char* label_command_refusal(const char* no_label) {
    if (!database_loaded()) return message::no_database;
    if (no_label && database::state().label_count < 1) return no_label;
    return nullptr;
}

const char* label_change_refusal(const char* no_label) {
    if (const char* refusal = label_command_refusal(no_label)) return refusal;
    return database::state().read_only ? message::read_only_database : nullptr;
}

// Passes no empty-database message down, so a database without labels can take its first one.
const char* label_append_refusal() {
    if (const char* refusal = label_change_refusal()) return refusal;
    return database::state().label_count >= most_labels ? message::database_full : nullptr;
}

void make_label_file_name(int slot) {
    database::state().label_file.name = core::label_file_name_for(slot);
}

bool read_into_memory(std::int32_t n) {
    auto& state = database::state();
    // Only the record changes here; go_to_label sets current_label itself once this has succeeded.
    core::result<core::label_record> label = core::read_label(state.label_file, n);
    if (!label) return false;
    state.current_record = *label;
    return true;
}

void count_labels() {
    auto& state = database::state();
    if (const core::result<std::int32_t> count = core::count_labels(state.label_file))
        state.label_count = *count;
}

void unmark_all() {
    // This changes only the state, so the window needs the redraw to stop showing "Yes".
    clear_marks();
    show_label();
}

}  // namespace database
