#pragma once
// Database names: typing one, storing it in the directory, showing the loaded one.
#include <string>

namespace database {

// The cells of the input area the commands colour before a name is typed.
constexpr int name_input_cells = 30;

// Reads a name at the screen cursor (the caller has coloured the input area): at most 29
// characters, returned blank-padded to 29; Esc gives 29 blanks.
std::string read_database_name();

// Stores the entry of a slot and rewrites the directory file. When that fails the entry is
// put back, so that memory and disk agree, and the user is told: false.
bool store_directory_entry(int slot, const std::string& entry);

// Writes loaded_name after "Database loaded:" in the info window.
void show_loaded_name();

}  // namespace database
