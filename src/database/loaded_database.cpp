#include "database/loaded_database.h"

#include "database/label_marks.h"
#include "database/label_window.h"
#include "database/refusal.h"
#include "shell/program_state.h"

namespace database {

bool database_loaded() {
    return shell::state().loaded_slot != shell::no_database;
}

const char* label_command_refusal(const char* no_label) {
    if (!database_loaded()) return message::no_database;
    if (no_label && shell::state().label_count < 1) return no_label;
    return nullptr;
}

void unmark_all() {
    clear_marks();
    show_label();
}

}  // namespace database
