// Erase, Rename and Directory: commands on the entries of the database directory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "database/database_commands.h"
#include "database/database_name.h"
#include "database/database_picker.h"
#include "database/database_state.h"
#include "database/directory_file.h"
#include "database/label_file.h"
#include "database/label_window.h"
#include "database/refusal.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/dialog.h"

namespace database {

namespace {

constexpr kit::attribute frame_attr = 0x70;
constexpr kit::attribute prompt_attr = 0x74;

// The small window that asks for a slot while the directory list is shown.
struct selection_prompt {
    int right;
    const char* title;
    const char* second_line;
};
constexpr selection_prompt erase_prompt = {63, "[ Erase database ]", "Database to erase"};
constexpr selection_prompt rename_prompt = {65, "[ Rename database ]", "Database to rename"};

// The slot the user picks from the directory list under the prompt, or -1 on Esc.
int pick_slot(const selection_prompt& prompt) {
    const ui::dialog_window shown =
        ui::open_dialog({.top = 7,
                         .left = 43,
                         .bottom = 10,
                         .right = prompt.right,
                         .border = kit::border_single,
                         .attr = frame_attr,
                         .texts = {{0, 1, prompt_attr, "Please select the"},
                                   {1, 1, prompt_attr, prompt.second_line}},
                         .title = prompt.title,
                         .title_attr = frame_attr});
    return pick_database();
}

void unload_database() {
    auto& state = database::state();
    state.current_label = 0;
    state.label_count = 0;
    clear_record();
    show_label();
    state.loaded_name = "NONE" + std::string(16, ' ');
    show_loaded_name();
    state.loaded_slot = database::no_database;
}

// The slot is freed in the directory first, so a directory that cannot be written leaves
// the database whole; then its label file goes (a missing one is no error).
void erase_slot(int slot) {
    auto& state = database::state();
    if (!store_directory_entry(slot, free_slot_text)) return;
    std::error_code error;
    std::filesystem::remove(label_file_name_for(slot), error);
    if (error) refuse(message::label_file_not_deleted);
    make_label_file_name(state.loaded_slot);
    if (slot == state.loaded_slot) unload_database();
}

}  // namespace

// The question stays on the screen while the slot is erased, under any message that tells
// of a failure.
void erase_database() {
    const int slot = pick_slot(erase_prompt);
    if (slot < 0) return;
    const ui::dialog_window question =
        ui::open_dialog({.top = 5,
                         .left = 20,
                         .bottom = 15,
                         .right = 60,
                         .border = kit::border_double,
                         .attr = frame_attr,
                         .texts = {{2, 11, 0x74, "You have selected"},
                                   {3, 5, 0x0F, database::state().directory[slot].data()},
                                   {4, 11, 0x74, "  to be erased."},
                                   {6, 5, 0x70, "Press "},
                                   {6, 11, 0xF4, "Y"},
                                   {6, 13, 0x70, "to erase, any other key"},
                                   {7, 13, 0x70, "  to ignore."}},
                         .title = "[ Erase database ]",
                         .title_attr = frame_attr,
                         .cursor_row = 8,
                         .cursor_col = 20,
                         .answers = "YyNn",
                         .enter_answer = 'N'});
    if (question.answer() == 'Y') erase_slot(slot);
}

void rename_database() {
    auto& state = database::state();
    const int slot = pick_slot(rename_prompt);
    if (slot < 0) return;
    const ui::dialog_window window =
        ui::open_dialog({.top = 5,
                         .left = 20,
                         .bottom = 15,
                         .right = 60,
                         .border = kit::border_double,
                         .attr = frame_attr,
                         .texts = {{2, 2, prompt_attr, "Old name: "},
                                   {2, 12, frame_attr, state.directory[slot].data()},
                                   {4, 2, prompt_attr, "Please enter the new name below..."}},
                         .title = "[ Rename database ]",
                         .title_attr = frame_attr,
                         .cursor_row = 5,
                         .cursor_col = 2});
    kit::paint_cells(0x0E, name_input_cells);
    kit::window_cursor(5, 2);
    if (store_directory_entry(slot, read_database_name()) && slot == state.loaded_slot) {
        state.loaded_name.assign(state.directory[slot].data(), database_name_length);
        show_loaded_name();
    }
}

void show_directory() {
    pick_database();
}

}  // namespace database
