#include "database/database_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "core/directory_file.h"
#include "core/label_file.h"
#include "database/database_messages.h"
#include "database/database_state.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "kit/dialogs.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "platform/durable_files.h"
#include "ui/dialog.h"
#include "ui/info_window.h"
#include "ui/messages.h"
#include "ui/name_window.h"

namespace database {

namespace {

// The cells of the input area the commands colour before a name is typed.
constexpr int name_input_cells = 30;

// The list window over the database directory.
struct list_window {
    int top, left, bottom, right;  // right -1: as wide as the longest name
    int border;
    kit::attribute border_attr, text_attr, bar_attr;
    const char* title;
    kit::attribute title_attr;
};
constexpr list_window directory_list = {4,
                                        10,
                                        20,
                                        -1,
                                        kit::border_double,
                                        kit::palette::pop_up,
                                        kit::palette::pop_up,
                                        kit::palette::list_bar,
                                        "[ Database directory ]",
                                        kit::palette::title};

void open_directory_list() {
    kit::window_title(directory_list.title, kit::title_centre, directory_list.title_attr);
    ui::add_shadow();
}

// Reads the directory (creating "dirs.qbp" first when it cannot be read) and lists all 100
// slots, free ones included: the slot chosen with Enter (0-99), or -1 on Esc.
int pick_database() {
    database::state().directory = core::read_directory();
    auto& directory = database::state().directory;
    std::array<const char*, core::directory_slot_count + 1> names{};
    for (int slot = 0; slot < core::directory_slot_count; ++slot)
        names[slot] = directory[slot].data();
    names[core::directory_slot_count] = nullptr;  // the end marker
    const list_window& w = directory_list;
    return kit::pick_list({.window = {.top = w.top,
                                      .left = w.left,
                                      .bottom = w.bottom,
                                      .right = w.right,
                                      .border = w.border,
                                      .border_attr = w.border_attr,
                                      .text_attr = w.text_attr},
                           .bar_attr = w.bar_attr,
                           .strings = names.data(),
                           .open = open_directory_list});
}

// Reads a name at the screen cursor (the caller has coloured the input area): at most 29
// characters, returned blank-padded to 29; Esc gives 29 blanks.
std::string read_database_name() {
    // One input position per character of a name: a 30th key is not taken.
    const std::string picture(core::database_name_length, '*');
    char typed[core::database_name_length + 1] = {};
    kit::input_formatted(typed, picture.c_str());
    std::string name(typed);
    name.resize(core::database_name_length, ' ');
    return name;
}

// Colours the input area at the cursor's place in the active window and reads a name there.
std::string read_name_at(int row, int col) {
    kit::window_cursor(row, col);
    kit::paint_cells(kit::palette::name_entry, name_input_cells);
    kit::window_cursor(row, col);
    return read_database_name();
}

// A free slot's label file holds no database's labels (a companion stopped after putting a
// new database's label file in place but before naming it in the directory leaves one): a
// plain file there is removed before the slot is named, so that the new database starts empty.
// False, and the user told, when it cannot be.
bool remove_labels_of_free_slot(int slot) {
    const std::string label_file = core::label_file_name_for(slot);
    std::error_code error;
    // Only a plain file holds labels; anything else is left to the opening that follows.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(label_file, error)))
        return true;
    std::filesystem::remove(label_file, error);
    if (error) {
        ui::refuse(message::label_file_not_deleted);
        return false;
    }
    platform::sync_directory_of(label_file);
    return true;
}

// Stores the entry of a slot and rewrites the directory file. When that fails the entry is
// put back, so that memory and disk agree, and the user is told: false.
bool store_directory_entry(int slot, const std::string& entry) {
    auto& directory_entry = database::state().directory[slot];
    const core::name_buffer before = directory_entry;
    std::snprintf(directory_entry.data(), directory_entry.size(), "%s", entry.c_str());
    const bool named_now =
        core::is_free_slot(before.data()) && !core::is_free_slot(directory_entry.data());
    if (named_now && !remove_labels_of_free_slot(slot)) {
        directory_entry = before;
        return false;
    }
    if (core::write_directory(database::state().directory)) return true;
    directory_entry = before;
    ui::refuse(message::directory_not_written);
    return false;
}

// Writes loaded_name after "Database loaded:" in the info window.
void show_loaded_name() {
    const auto& state = database::state();
    ui::show_info_value(ui::info_database, state.loaded_name.c_str());
}

}  // namespace

// Load database: the chosen slot becomes the loaded database; a free slot is named first.

namespace {

// Asks for the name of a free slot and stores it in the directory: false when the directory
// could not be written (the slot then stays free, in memory as on disk).
bool name_free_slot(int slot) {
    ui::dialog_window window =
        ui::open_dialog(ui::name_window("Please enter a name for this database."));
    const std::string name = read_name_at(1, 5);
    window.close();
    return store_directory_entry(slot, name);
}

}  // namespace

void load_database() {
    auto& state = database::state();
    unmark_all();
    const int slot = pick_database();
    if (slot < 0) return;
    if (core::is_free_slot(state.directory[slot].data()) && !name_free_slot(slot)) return;
    // A label file that cannot be used at all leaves the database that was loaded before.
    const core::label_file_access access = core::open_label_file(core::label_file_name_for(slot));
    if (access == core::label_file_access::unusable) {
        ui::refuse(message::database_cannot_be_opened);
        return;
    }

    state.read_only = access == core::label_file_access::read_only;
    state.loaded_slot = slot;
    state.loaded_name.assign(state.directory[slot].data(), core::database_name_length);
    show_loaded_name();
    make_label_file_name(slot);
    count_labels();
    state.current_label = 1;
    if (!read_into_memory(1)) {
        state.current_label = 0;
        clear_record();
    }
    show_label();
}

// Erase, Rename and Directory: commands on the entries of the database directory.

namespace {

// The window of Erase and Rename, under the command's title; the cursor waits at (row, col).
ui::dialog command_window(const char* title, int cursor_row, int cursor_col,
                          std::initializer_list<ui::dialog_text> texts) {
    ui::dialog window = {.top = 5,
                         .left = 20,
                         .bottom = 15,
                         .right = 60,
                         .border = kit::border_double,
                         .attr = kit::palette::pop_up,
                         .title = title,
                         .title_attr = kit::palette::pop_up,
                         .cursor_row = cursor_row,
                         .cursor_col = cursor_col};
    std::copy_n(texts.begin(), std::min<std::size_t>(texts.size(), ui::most_dialog_texts),
                window.texts);
    return window;
}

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
                         .attr = kit::palette::pop_up,
                         .texts = {{0, 1, kit::palette::pop_up_accent, "Please select the"},
                                   {1, 1, kit::palette::pop_up_accent, prompt.second_line}},
                         .title = prompt.title,
                         .title_attr = kit::palette::pop_up});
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
    state.read_only = false;
}

// The label file goes first (a missing one is no error), then the slot is freed: a free slot
// never has labels behind it, which a database created there later would show. When the file
// cannot be removed nothing changes; a directory that cannot be written after it leaves the
// slot named (store_directory_entry says so), and loading it gives an empty database.
void erase_slot(int slot) {
    auto& state = database::state();
    std::error_code error;
    const std::string label_file = core::label_file_name_for(slot);
    std::filesystem::remove(label_file, error);
    if (error) {
        ui::refuse(message::label_file_not_deleted);
        return;
    }
    platform::sync_directory_of(label_file);
    if (slot == state.loaded_slot) unload_database();
    make_label_file_name(state.loaded_slot);
    store_directory_entry(slot, core::free_slot_text);
}

}  // namespace

// The question stays on the screen while the slot is erased, under any message that tells
// of a failure.
void erase_database() {
    const int slot = pick_slot(erase_prompt);
    if (slot < 0) return;
    ui::dialog question =
        command_window("[ Erase database ]", 8, 20,
                       {{2, 11, kit::palette::pop_up_accent, "You have selected"},
                        {3, 5, kit::palette::highlight, database::state().directory[slot].data()},
                        {4, 11, kit::palette::pop_up_accent, "  to be erased."},
                        {6, 5, kit::palette::pop_up, "Press "},
                        {6, 11, kit::palette::alarm, "Y"},
                        {6, 13, kit::palette::pop_up, "to erase, any other key"},
                        {7, 13, kit::palette::pop_up, "  to ignore."}});
    question.answers = "YyNn";
    question.enter_answer = 'N';
    const ui::dialog_window shown = ui::open_dialog(question);
    if (shown.answer() == 'Y') erase_slot(slot);
}

void rename_database() {
    auto& state = database::state();
    const int slot = pick_slot(rename_prompt);
    if (slot < 0) return;
    const ui::dialog_window shown = ui::open_dialog(command_window(
        "[ Rename database ]", 5, 2,
        {{2, 2, kit::palette::pop_up_accent, "Old name: "},
         {2, 12, kit::palette::pop_up, state.directory[slot].data()},
         {4, 2, kit::palette::pop_up_accent, "Please enter the new name below..."}}));
    if (store_directory_entry(slot, read_name_at(5, 2)) && slot == state.loaded_slot) {
        state.loaded_name.assign(state.directory[slot].data(), core::database_name_length);
        show_loaded_name();
    }
}

void show_directory() {
    pick_database();
}

}  // namespace database
