#pragma once
// What every label command asks first, and the marks command of the Searching menu.

namespace database {

// True while a database is loaded (loaded_slot is not no_database).
bool database_loaded();
// Clears every mark, sets marked_count to 0 and redraws the label window.
void unmark_all();

}  // namespace database
