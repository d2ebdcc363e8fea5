#include "macros/macro_dialogs.h"

#include <array>

#include "kit/dialogs.h"
#include "kit/window.h"
#include "macros/macro_files.h"
#include "macros/macro_state.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace macros {

namespace {

constexpr kit::attribute prompt_attr = 0x70;
constexpr kit::attribute prompt_text_attr = 0x71;
constexpr kit::attribute list_attr = 0x70;
constexpr kit::attribute list_bar_attr = 0x47;

}  // namespace

int pick_macro_slot(const char* action_line) {
    const ui::dialog_window prompt =
        ui::open_dialog({.top = 6,
                         .left = 12,
                         .bottom = 11,
                         .right = 38,
                         .border = kit::border_double,
                         .attr = prompt_attr,
                         .texts = {{1, 1, prompt_text_attr, "Please select the macro"},
                                   {2, 1, prompt_text_attr, action_line}}});
    const auto& macro_names = macros::state().macro_names;
    std::array<const char*, offered_macro_slots + 1> names{};
    for (int slot = 0; slot < offered_macro_slots; ++slot)
        names[slot] = macro_names[slot].data();
    names[offered_macro_slots] = nullptr;  // the end marker: the 31st slot is never offered
    return kit::pick_list(6, 40, 18, 72, kit::border_double, list_attr, list_attr, list_bar_attr,
                          names.data(), 0, ui::add_shadow);
}

}  // namespace macros
