// Load database: the chosen slot becomes the loaded database; a free slot is named first.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/database_commands.h"
#include "database/database_name.h"
#include "database/database_picker.h"
#include "database/database_state.h"
#include "database/directory_file.h"
#include "database/label_file.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/dialog.h"

namespace database {

namespace {

// Asks for the name of a free slot and stores it in the directory: false when the directory
// could not be written (the slot then stays free, in memory as on disk).
bool name_free_slot(int slot) {
    const std::string blank_name(name_input_cells, ' ');
    ui::dialog_window window =
        ui::open_dialog({.top = 8,
                         .left = 15,
                         .bottom = 11,
                         .right = 57,
                         .border = kit::border_double,
                         .attr = 0x70,
                         .texts = {{0, 1, 0x70, "Please enter a name for this database."},
                                   {1, 5, 0x07, blank_name.c_str()}},
                         .cursor_row = 1,
                         .cursor_col = 5});
    kit::paint_cells(0x0E, name_input_cells);
    kit::window_cursor(1, 5);
    const std::string name = read_database_name();
    window.close();
    return store_directory_entry(slot, name);
}

// The one fatal error of the label database: the label file can be neither opened nor created.
[[noreturn]] void end_program_on_disk_error() {
    kit::console_message("DISK ERROR!!!!!\n");
    std::exit(1);
}

}  // namespace

void load_database() {
    auto& state = database::state();
    unmark_all();
    const int slot = pick_database();
    if (slot < 0) return;
    if (is_free_slot(state.directory[slot].data()) && !name_free_slot(slot)) return;

    state.loaded_slot = slot;
    state.loaded_name.assign(state.directory[slot].data(), database_name_length);
    show_loaded_name();
    make_label_file_name(slot);
    if (!open_label_file()) end_program_on_disk_error();
    count_labels();
    state.current_label = 1;
    if (read_label(1) == 0) {
        state.current_label = 0;
        clear_record();
    }
    show_label();
}

}  // namespace database
