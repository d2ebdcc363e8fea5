#include "shell/window_moving.h"

#include <cstdint>

#include "kit/keys.h"
#include "kit/palette.h"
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
    ui::window_corner lowest, highest;
};
constexpr move_limits window_limits[] = {
    {ui::search_win, &ui::main_screen_state::search_window, {0, 1}, {24, 16}},
    {ui::label_win, &ui::main_screen_state::label_window, {0, 1}, {26, 12}},
    {ui::info_win, &ui::main_screen_state::info_window, {0, 1}, {40, 13}},
    {ui::macro_win, &ui::main_screen_state::macro_window, {0, 1}, {56, 12}},
};

// What each arrow key does to the window and to the corner it keeps.
struct arrow_step {
    kit::key_code key;
    kit::move_direction move;
    std::uint8_t ui::window_corner::*coordinate;
    int delta;
};
constexpr arrow_step arrow_steps[] = {
    {kit::keys::up, kit::move_up, &ui::window_corner::row, -1},
    {kit::keys::down, kit::move_down, &ui::window_corner::row, 1},
    {kit::keys::left, kit::move_left, &ui::window_corner::col, -1},
    {kit::keys::right, kit::move_right, &ui::window_corner::col, 1},
};

constexpr const char* moving_help =
    "    Use the arrow keys to move the window.   Press RETURN when finished.        ";

const move_limits& limits_of(ui::permanent_window which) {
    for (const move_limits& limits : window_limits) {
        if (limits.which == which) return limits;
    }
    return window_limits[0];
}

// One step in the direction of the arrow key, when the limits allow it.
void step(const move_limits& limits, ui::window_corner& corner, kit::key_code key) {
    for (const arrow_step& arrow : arrow_steps) {
        if (arrow.key != key) continue;
        const int to = corner.*arrow.coordinate + arrow.delta;
        if (to < limits.lowest.*arrow.coordinate || to > limits.highest.*arrow.coordinate) return;
        kit::window_move(arrow.move);
        corner.*arrow.coordinate = std::uint8_t(to);
        return;
    }
}

}  // namespace

void move_window(ui::permanent_window which) {
    ui::main_screen_state& st = ui::main_screen();
    const move_limits& limits = limits_of(which);
    const ui::active_window_scope remembered;
    kit::activate_window(st.*limits.handle);
    kit::screen_print(kit::screen_rows - 1, 0, kit::palette::pop_up, moving_help);
    for (kit::key_code key = kit::get_key(); key != kit::keys::enter; key = kit::get_key()) {
        // A command run from a hot key meanwhile may have left another window on top.
        if (kit::active_window() != st.*limits.handle) kit::activate_window(st.*limits.handle);
        step(limits, st.window_positions[which], key);
    }
    ui::status_line();
}

}  // namespace shell
