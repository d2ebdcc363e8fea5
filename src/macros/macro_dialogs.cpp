/*
 * Lets the user choose a macro slot: a prompt window tells what the choice is for while a list of
 * the slot names, taken from the shared macro state, is shown and read.
 */
#include "macros/macro_dialogs.h"

#include <array>

#include "core/macro_files.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "macros/macro_state.h"
#include "macros/macro_store.h"
#include "ui/dialog.h"
#include "ui/messages.h"
#include "ui/name_window.h"

namespace macros {

namespace {}  // namespace

int pick_macro_slot(const char* action_line) {
    // Held in a local so that the prompt stays up behind the list until the choice is made.
    const ui::dialog_window prompt =
        ui::open_dialog({.top = 6,
                         .left = 12,
                         .bottom = 11,
                         .right = 38,
                         .border = kit::border_double,
                         .attr = kit::palette::pop_up,
                         .texts = {{1, 1, kit::palette::pop_up_note, "Please select the macro"},
                                   {2, 1, kit::palette::pop_up_note, action_line}}});
    const auto& macro_names = macros::state().macro_names;
    // The entries point into the names in the macro state, not at copies, so those names must stay
    // in place until the list returns.
    std::array<const char*, core::offered_macro_slots + 1> names{};
    for (int slot = 0; slot < core::offered_macro_slots; ++slot)
        names[slot] = macro_names[slot].data();
    names[core::offered_macro_slots] = nullptr;  // the end marker: the 31st slot is never offered
    return ui::pick_slot(names.data());
}

}  // namespace macros
