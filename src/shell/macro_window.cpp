/*
 * Writes the first ten macro names into the macro window, then makes the window that was active
 * before active again.
 */
#include "shell/macro_window.h"

#include "kit/window.h"
#include "shell/program_state.h"

namespace shell {

namespace {

constexpr int shown_slots = 10;
constexpr int name_col = 4;
constexpr kit::attribute name_attr = 0x71;

}  // namespace

void fill_macro_window() {
    program_state& st = state();
    const kit::window_handle before = kit::active_window();
    kit::activate_window(st.macro_window);
    kit::window_attr(name_attr);
    for (int row = 0; row < shown_slots; ++row) {
        kit::window_cursor(row, name_col);
        // Blanking all 15 cells first keeps the tail of a longer old name from showing.
        kit::window_printf("%15s", "");
        kit::window_cursor(row, name_col);
        kit::window_printf("%.15s", st.macro_names[row].data());
    }
    if (before != 0) kit::activate_window(before);
}

}  // namespace shell
