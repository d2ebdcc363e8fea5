#pragma once
// What every label command asks first, and the marks command of the Searching menu.

namespace database {

// True while a database is loaded (loaded_slot is not no_database).
bool database_loaded();
// Why a label command cannot start: "No database has been loaded!" while none is, else
// `no_label` (when given) while the database holds no labels; null when it may go on.
const char* label_command_refusal(const char* no_label = nullptr);
// Clears every mark, sets marked_count to 0 and redraws the label window.
void unmark_all();

}  // namespace database
