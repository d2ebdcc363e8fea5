/*
 * Lets the user choose a slot from a pop-up list. The directory is read afresh on each call, and
 * the list points straight into its buffers instead of copying the names.
 */
#include "database/database_picker.h"

#include <array>

#include "database/database_state.h"
#include "database/directory_file.h"
#include "kit/dialogs.h"
#include "kit/window.h"
#include "ui/add_shadow.h"

namespace database {

namespace {

struct list_window {
    int top, left, bottom, right;  // right -1: as wide as the longest name
    int border;
    kit::attribute border_attr, text_attr, bar_attr;
    const char* title;
    kit::attribute title_attr;
};
constexpr list_window directory_list = {
    4, 10, 20, -1, kit::border_double, 0x70, 0x70, 0x47, "[ Database directory ]", 0x0E};

// Passed to pick_list as a callback without arguments, so the title and its colour come from the
// constant above.
void open_directory_list() {
    kit::window_title(directory_list.title, kit::title_centre, directory_list.title_attr);
    ui::add_shadow();
}

}  // namespace

int pick_database() {
    // Must come before the pointers are gathered, so that the list shows the names just read.
    read_directory();
    auto& directory = database::state().directory;
    std::array<const char*, directory_slot_count + 1> names{};
    // Free slots are not skipped, so a position in the list equals its slot number.
    for (int slot = 0; slot < directory_slot_count; ++slot)
        names[slot] = directory[slot].data();
    names[directory_slot_count] = nullptr;  // the end marker
    const list_window& w = directory_list;
    return kit::pick_list(w.top, w.left, w.bottom, w.right, w.border, w.border_attr, w.text_attr,
                          w.bar_attr, names.data(), 0, open_directory_list);
}

}  // namespace database
