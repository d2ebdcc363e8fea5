#include "database/loaded_database.h"

#include "database/label_marks.h"
#include "database/label_window.h"
#include "shell/program_state.h"

namespace database {

bool database_loaded() {
    return shell::state().loaded_slot != shell::no_database;
}

void unmark_all() {
    clear_marks();
    show_label();
}

}  // namespace database
