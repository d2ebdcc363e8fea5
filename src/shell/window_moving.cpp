#include "shell/window_moving.h"

#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/dialog.h"
#include "ui/status_line.h"

namespace shell {

namespace {

// Where each window's top-left corner may go: below the menu bar, above the status line,
// with its shadow still on the screen.
struct move_limits {
    ui::permanent_window which;
    kit::window_handle ui::main_screen_state::*handle;
    int lowest_col, highest_col, lowest_row, highest_row;
};
constexpr move_limits window_limits[] = {
    {ui::search_win, &ui::main_screen_state::search_window, 0, 24, 1, 16},
    {ui::label_win, &ui::main_screen_state::label_window, 0, 26, 1, 12},
    {ui::info_win, &ui::main_screen_state::info_window, 0, 40, 1, 13},
    {ui::macro_win, &ui::main_screen_state::macro_window, 0, 56, 1, 12},
};

constexpr const char* moving_help =
    "    Use the arrow keys to move the window.   Press RETURN when finished.        ";
constexpr kit::attribute moving_help_attr = 0x70;

const move_limits& limits_of(ui::permanent_window which) {
    for (const move_limits& limits : window_limits) {
        if (limits.which == which) return limits;
    }
    return window_limits[0];
}

// One step in the direction of the arrow key, when the limits allow it.
void step(const move_limits& limits, ui::window_corner& corner, kit::key_code key) {
    if (key == kit::keys::up && corner.row > limits.lowest_row) {
        kit::window_move(kit::move_up);
        --corner.row;
    } else if (key == kit::keys::down && corner.row < limits.highest_row) {
        kit::window_move(kit::move_down);
        ++corner.row;
    } else if (key == kit::keys::left && corner.col > limits.lowest_col) {
        kit::window_move(kit::move_left);
        --corner.col;
    } else if (key == kit::keys::right && corner.col < limits.highest_col) {
        kit::window_move(kit::move_right);
        ++corner.col;
    }
}

}  // namespace

void move_window(ui::permanent_window which) {
    ui::main_screen_state& st = ui::main_screen();
    const move_limits& limits = limits_of(which);
    const ui::active_window_scope remembered;
    kit::activate_window(st.*limits.handle);
    kit::screen_print(kit::screen_rows - 1, 0, moving_help_attr, moving_help);
    for (kit::key_code key = kit::get_key(); key != kit::keys::enter; key = kit::get_key()) {
        // A command run from a hot key meanwhile may have left another window on top.
        if (kit::active_window() != st.*limits.handle) kit::activate_window(st.*limits.handle);
        step(limits, st.window_positions[which], key);
    }
    ui::status_line();
}

}  // namespace shell
