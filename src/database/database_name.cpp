/*
 * Pads typed names to a fixed width and stores them in memory first, then on disk, keeping the old
 * entry to undo a failed write.
 */
#include "database/database_name.h"

#include <cstdio>

#include "database/database_state.h"
#include "database/directory_file.h"
#include "database/refusal.h"
#include "kit/form.h"
#include "kit/window.h"
#include "ui/info_window.h"

namespace database {

std::string read_database_name() {
    // One input position per character of a name: a 30th key is not taken.
    const std::string picture(database_name_length, '*');
    char typed[database_name_length + 1] = {};
    kit::input_formatted(typed, picture.c_str());
    std::string name(typed);
    // Typing "ABC" gives those 3 characters and 26 blanks.
    name.resize(database_name_length, ' ');
    return name;
}

bool store_directory_entry(int slot, const std::string& entry) {
    auto& directory_entry = database::state().directory[slot];
    // A copy, not a reference, because the slot itself is overwritten next.
    const files::name_buffer before = directory_entry;
    // The buffer size cuts off an entry that is too long, and "%s" keeps a percent sign in a name
    // literal.
    std::snprintf(directory_entry.data(), directory_entry.size(), "%s", entry.c_str());
    if (write_directory()) return true;
    directory_entry = before;
    refuse(message::directory_not_written);
    return false;
}

void show_loaded_name() {
    const auto& state = database::state();
    ui::show_info_value(ui::info_database, state.loaded_name.c_str());
}

}  // namespace database
