#pragma once
// What every label command asks first, the marks command of the Searching menu, and the
// loaded database's label file as the label commands use it: label n read into the label in
// memory, the count of labels kept up to date.
#include <cstdint>

#include "core/label_file.h"

namespace database {

using core::most_labels;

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
// Names the loaded database's label file for the slot.
void make_label_file_name(int slot);
// Reads label n of the loaded database into current_record: false (current_record unchanged)
// when the file holds no whole label n.
bool read_into_memory(std::int32_t n);
// Sets label_count to the number of whole labels in the file; unchanged when the file cannot
// be opened.
void count_labels();

// Clears every mark, sets marked_count to 0 and redraws the label window.
void unmark_all();

}  // namespace database
