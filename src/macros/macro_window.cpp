#include "macros/macro_window.h"

#include <cstring>
#include <string>

#include "kit/palette.h"
#include "kit/window.h"
#include "macros/macro_state.h"
#include "ui/dialog.h"
#include "ui/main_screen_state.h"

namespace macros {

namespace {

constexpr int shown_slots = 10;
constexpr int name_col = 4;
constexpr std::size_t name_cells = 15;

}  // namespace

// Each name is written cell by cell, filled with blanks to its 15 cells: a byte below 32 in a
// names file from elsewhere shows as its glyph instead of moving the cursor, scrolling the
// window or ringing the bell.
void fill_macro_window() {
    const macro_state& st = state();
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().macro_window);
    kit::window_attr(kit::palette::macro_name);
    for (int row = 0; row < shown_slots; ++row) {
        const char* name = st.macro_names[row].data();
        std::string shown(name, strnlen(name, name_cells));
        shown.resize(name_cells, ' ');
        kit::window_print(row, name_col, kit::palette::macro_name, shown.c_str());
    }
}

}  // namespace macros
