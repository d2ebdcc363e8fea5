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
#include "ui/add_shadow.h"

namespace database {

namespace {

constexpr kit::attribute frame_attr = 0x70;
constexpr kit::attribute prompt_attr = 0x74;

struct text_at {
    int row, col;
    kit::attribute attr;
    const char* text;
};

// The small window that asks for a slot before the directory list is shown.
void open_selection_prompt(int right, const char* title, const char* second_line) {
    kit::open_window(7, 43, 10, right, kit::border_single, frame_attr, frame_attr);
    kit::window_title(title, kit::title_centre, frame_attr);
    ui::add_shadow();
    kit::window_attr(prompt_attr);
    kit::window_cursor(0, 0);
    kit::window_print(0, 1, prompt_attr, "Please select the");
    kit::window_print(1, 1, prompt_attr, second_line);
}

void open_command_window(const char* title) {
    kit::open_window(5, 20, 15, 60, kit::border_double, frame_attr, frame_attr);
    kit::window_title(title, kit::title_centre, frame_attr);
    ui::add_shadow();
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

bool confirm_erase(int slot) {
    open_command_window("[ Erase database ]");
    const text_at texts[] = {
        {2, 11, 0x74, "You have selected"},
        {3, 5, 0x0F, database::state().directory[slot].data()},
        {4, 11, 0x74, "  to be erased."},
        {6, 5, 0x70, "Press "},
        {6, 11, 0xF4, "Y"},
        {6, 13, 0x70, "to erase, any other key"},
        {7, 13, 0x70, "  to ignore."},
    };
    for (const text_at& t : texts)
        kit::window_print(t.row, t.col, t.attr, t.text);
    kit::window_cursor(8, 20);
    return kit::wait_key_from("YyNn", 'N') == 'Y';
}

}  // namespace

void erase_database() {
    open_selection_prompt(63, "[ Erase database ]", "Database to erase");
    const int slot = pick_database();
    kit::close_window();
    if (slot < 0) return;
    if (confirm_erase(slot)) erase_slot(slot);
    kit::close_window();
}

void rename_database() {
    auto& state = database::state();
    open_selection_prompt(65, "[ Rename database ]", "Database to rename");
    const int slot = pick_database();
    kit::close_window();
    if (slot < 0) return;
    open_command_window("[ Rename database ]");
    kit::window_print(2, 2, prompt_attr, "Old name: ");
    kit::window_print(2, 12, frame_attr, state.directory[slot].data());
    kit::window_print(4, 2, prompt_attr, "Please enter the new name below...");
    kit::window_cursor(5, 2);
    kit::paint_cells(0x0E, name_input_cells);
    kit::window_cursor(5, 2);
    if (store_directory_entry(slot, read_database_name()) && slot == state.loaded_slot) {
        state.loaded_name.assign(state.directory[slot].data(), database_name_length);
        show_loaded_name();
    }
    kit::close_window();
}

void show_directory() {
    pick_database();
}

}  // namespace database
