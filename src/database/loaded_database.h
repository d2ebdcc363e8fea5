#pragma once
// What every label command asks first, and the marks command of the Searching menu.

namespace database {

constexpr int most_labels = 999'999;

// True while a database is loaded (loaded_slot is not no_database).
bool database_loaded();
// Why a label command cannot start: "No database has been loaded!" while none is, else
// `no_label` (when given) while the database holds no labels; null when it may go on.
const char* label_command_refusal(const char* no_label = nullptr);
// The same for a command that writes to the label file: "This database is read-only." as well
// when the loaded database can be read but not written.
const char* label_change_refusal(const char* no_label = nullptr);
// The same for a command that adds labels: "This database is full." as well once the database
// holds most_labels, the most the label window's number field can show.
const char* label_append_refusal();
// Clears every mark, sets marked_count to 0 and redraws the label window.
void unmark_all();

}  // namespace database
