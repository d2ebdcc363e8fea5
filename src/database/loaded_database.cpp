#include "database/loaded_database.h"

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

const char* label_append_refusal() {
    if (const char* refusal = label_change_refusal()) return refusal;
    return database::state().label_count >= most_labels ? message::database_full : nullptr;
}

void unmark_all() {
    clear_marks();
    show_label();
}

}  // namespace database
