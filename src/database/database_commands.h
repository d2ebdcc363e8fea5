#pragma once
// The commands of the Files menu on the databases of the directory. Menu select functions
// without arguments; the search and print commands start load_database themselves when no
// database is loaded.

namespace database {

void load_database();  // Ctrl-L
void erase_database();
void rename_database();
void show_directory();

}  // namespace database
