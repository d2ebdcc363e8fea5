// The import's file picker: the directory of the picker drive listed under the import mask,
// with the key c for another drive and the key m for another mask.
//
// The list is given the picker drive's directory as an absolute path, so the drive and the
// directory the import began in stay current even while another drive is listed: hot keys
// that run inside the list (loading a database, stepping through labels) keep finding the
// program's files where they are.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "import/backdrop.h"
#include "import/import_messages.h"
#include "import/import_run.h"
#include "import/import_state.h"
#include "kit/dialogs.h"
#include "kit/form.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/help_categories.h"
#include "ui/messages.h"

namespace import {

namespace {

constexpr kit::key_code drive_key = 0x2E63;  // the lower-case c only
constexpr kit::key_code mask_key = 0x326D;   // the lower-case m only
constexpr char every_extension[] = "*";
constexpr char every_file[] = "*.*";
constexpr char mask_start[] = "*.";

const key_line picker_keys = {" F1-Help    Change drive    change Mask",
                              {{{1, "F1"}, {12, "C"}, {35, "M"}}}};

constexpr std::array<const char*, 26> drive_names = {
    "a:", "b:", "c:", "d:", "e:", "f:", "g:", "h:", "i:", "j:", "k:", "l:", "m:",
    "n:", "o:", "p:", "q:", "r:", "s:", "t:", "u:", "v:", "w:", "x:", "y:", "z:"};

platform::drives& disks() {
    return *kit::kit_services().disks;
}

// The current directory of a drive, read by making the drive current for a moment: the
// starting drive is current again afterwards. None when the drive cannot be made current.
std::optional<std::string> drive_directory(int drive, int import_drive) {
    std::optional<std::string> directory;
    if (disks().set_current(drive)) directory = disks().current_directory();
    disks().set_current(import_drive);
    return directory;
}

std::string in_directory(const std::string& directory, const std::string& mask) {
    if (!directory.empty() && directory.back() == '/') return directory + mask;
    return directory + "/" + mask;
}

bool drive_offers_files(int drive, int import_drive) {
    const std::optional<std::string> directory = drive_directory(drive, import_drive);
    return directory && kit::has_matching_file(in_directory(*directory, every_file));
}

// Whether the mask already takes every extension (trailing blanks do not count).
bool every_extension_listed() {
    std::string_view extension = state().import_mask;
    while (!extension.empty() && extension.back() == ' ')
        extension.remove_suffix(1);
    return extension == every_extension;
}

void change_drive(import_run& run);
void change_mask(import_run& run);

void bind_picker_keys(import_run& run) {
    kit::set_on_key(
        drive_key, [&run] { change_drive(run); }, 0);
    kit::set_on_key(
        mask_key, [&run] { change_mask(run); }, 0);
}

void unbind_picker_keys() {
    kit::set_on_key(drive_key, {}, 0);
    kit::set_on_key(mask_key, {}, 0);
}

// The user typed c in the file list: the drive list, then the file list again (the Esc put
// into the pending-key queue closes it, and the import shows the picker once more).
void change_drive(import_run& run) {
    unbind_picker_keys();
    run.relist_pending = true;
    disks().set_current(run.import_drive);
    const int listed = std::clamp(disks().count(), 1, int(drive_names.size()));
    std::array<const char*, drive_names.size() + 1> names{};
    std::copy_n(drive_names.begin(), listed, names.begin());
    const int chosen = kit::pick_list({.window = {.top = 2,
                                                  .left = 53,
                                                  .bottom = 5,
                                                  .right = 74,
                                                  .border = kit::border_single,
                                                  .border_attr = kit::palette::import_pop_up,
                                                  .text_attr = kit::palette::import_pop_up},
                                       .bar_attr = kit::palette::import_bar,
                                       .strings = names.data(),
                                       .first = std::min(run.import_drive, listed - 1),
                                       .open = [] {
                                           kit::window_title(" Pick drive ", kit::title_centre,
                                                             kit::palette::import_pop_up);
                                           ui::add_shadow();
                                       }});
    state().picker_drive = chosen >= 0 ? chosen : run.import_drive;
    if (!drive_offers_files(state().picker_drive, run.import_drive)) {
        state().picker_drive = run.import_drive;
        ui::refuse(message::drive_not_ready, ui::playing_macro::goes_on);
    }
    bind_picker_keys(run);
    kit::stuff_key(kit::keys::escape);
}

// The user typed m in the file list: a new extension for the mask. Esc keeps the one before
// and the list stays as it is.
void change_mask(import_run& run) {
    unbind_picker_keys();
    run.relist_pending = true;
    const kit::window_handle mask_window =
        kit::open_window({.top = 2,
                          .left = 53,
                          .bottom = 4,
                          .right = 71,
                          .border = kit::border_single,
                          .border_attr = kit::palette::import_pop_up,
                          .text_attr = kit::palette::import_pop_up});
    ui::add_shadow();
    kit::window_printf("Enter mask *.");
    char previous[mask_extension_size];
    std::memcpy(previous, state().import_mask, sizeof previous);
    kit::form_begin(kit::palette::import_pop_up, kit::palette::editing);
    kit::form_field({.row = 0,
                     .col = 13,
                     .buffer = state().import_mask,
                     .picture = "WWW",
                     .mode = kit::field_blank});
    const bool accepted = kit::form_read() == 0;
    bind_picker_keys(run);
    if (accepted) {
        kit::stuff_key(kit::keys::escape);
    } else {
        std::memcpy(state().import_mask, previous, sizeof previous);
        run.relist_pending = false;
    }
    close_window_of(mask_window);
}

// Lists the picker drive's directory under the mask until the user chooses a file or leaves
// the list. A mask that matches nothing falls back to every file; when even that finds
// nothing, or the directory cannot be read, the user is told and the picker ends.
void list_directory(import_run& run) {
    for (;;) {
        const std::string mask = mask_start + std::string(state().import_mask);
        run.relist_pending = false;
        run.import_file.reset();
        const std::optional<std::string> directory =
            drive_directory(state().picker_drive, run.import_drive);
        if (!directory) {
            ui::refuse(message::directory_unreadable, ui::playing_macro::goes_on);
            return;
        }
        run.import_file = kit::pick_file({.window = {.top = 6,
                                                     .left = 9,
                                                     .bottom = 21,
                                                     .right = 65,
                                                     .border = kit::border_single,
                                                     .border_attr = kit::palette::pop_up,
                                                     .text_attr = kit::palette::pop_up},
                                          .bar_attr = kit::palette::import_file_bar,
                                          .title = true,
                                          .path_mask = in_directory(*directory, mask),
                                          .open = ui::add_shadow});
        const int status = kit::kit_status();
        if (status == kit::status_no_match && !every_extension_listed()) {
            std::strcpy(state().import_mask, every_extension);
            ui::refuse(message::no_match, ui::playing_macro::goes_on);
            continue;
        }
        if (status == kit::status_no_match)
            ui::refuse(message::no_match, ui::playing_macro::goes_on);
        if (status == kit::status_path_not_entered)
            ui::refuse(message::directory_unreadable, ui::playing_macro::goes_on);
        return;
    }
}

}  // namespace

void note_starting_place(import_run& run) {
    run.import_drive = disks().current();
    state().picker_drive = run.import_drive;
    run.import_directory = disks().current_directory();
}

int pick_import_file(import_run& run) {
    kit::help_push(ui::help_categories::import_file_picker);
    show_key_line(run.backdrop, picker_keys);
    bind_picker_keys(run);
    const kit::window_handle prompt = kit::open_window({.top = 2,
                                                        .left = 1,
                                                        .bottom = 4,
                                                        .right = 50,
                                                        .border = kit::border_single,
                                                        .border_attr = kit::palette::pop_up,
                                                        .text_attr = kit::palette::pop_up});
    ui::add_shadow();
    kit::window_printf("Pick file to import. (F1 - Further information)");
    list_directory(run);
    kit::help_pop();
    close_window_of(prompt);
    unbind_picker_keys();
    disks().set_current(run.import_drive);
    disks().set_current_directory(run.import_directory);
    return run.import_file ? 0 : 1;
}

}  // namespace import
