#pragma once
// The four permanent windows of the main screen: their handles, set when the main screen is
// built, and their top-left corners, which the window-moving commands keep.
#include <array>
#include <cstdint>

#include "kit/kit.h"

namespace ui {

// Top-left corner of a permanent window.
struct window_corner {
    std::uint8_t col = 0;
    std::uint8_t row = 0;
};

enum permanent_window : int { macro_win = 0, label_win = 1, info_win = 2, search_win = 3 };

struct main_screen_state {
    kit::window_handle info_window = 0;
    kit::window_handle label_window = 0;
    kit::window_handle search_window = 0;
    kit::window_handle macro_window = 0;
    std::array<window_corner, 4> window_positions{};  // indexed by permanent_window
};

// The program's one record of these (part of the program state).
main_screen_state& main_screen();

}  // namespace ui
