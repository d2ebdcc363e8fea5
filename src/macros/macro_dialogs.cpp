#include "macros/macro_dialogs.h"

#include <array>

#include "kit/dialogs.h"
#include "kit/window.h"
#include "macros/macro_files.h"
#include "macros/macro_state.h"
#include "ui/add_shadow.h"

namespace macros {

namespace {

constexpr kit::attribute prompt_attr = 0x70;
constexpr kit::attribute prompt_text_attr = 0x71;

struct list_window {
    int top, left, bottom, right;
    int border;
    kit::attribute border_attr, text_attr, bar_attr;
};
constexpr list_window slot_list = {6, 40, 18, 72, kit::border_double, 0x70, 0x70, 0x47};

}  // namespace

void open_text_window(const text_window& window) {
    kit::open_window(window.top, window.left, window.bottom, window.right, window.border,
                     window.attr, window.attr);
    ui::add_shadow();
    for (const window_text& line : window.lines)
        kit::window_print(line.row, line.col, line.attr, line.text);
}

int pick_macro_slot(const char* action_line) {
    open_text_window({6,
                      12,
                      11,
                      38,
                      kit::border_double,
                      prompt_attr,
                      {{1, 1, prompt_text_attr, "Please select the macro"},
                       {2, 1, prompt_text_attr, action_line}}});
    const auto& macro_names = macros::state().macro_names;
    std::array<const char*, offered_macro_slots + 1> names{};
    for (int slot = 0; slot < offered_macro_slots; ++slot)
        names[slot] = macro_names[slot].data();
    names[offered_macro_slots] = nullptr;  // the end marker: the 31st slot is never offered
    const list_window& w = slot_list;
    const int slot = kit::pick_list(w.top, w.left, w.bottom, w.right, w.border, w.border_attr,
                                    w.text_attr, w.bar_attr, names.data(), 0, ui::add_shadow);
    kit::close_window();
    return slot;
}

}  // namespace macros
