#pragma once
// The full-screen backdrop every import screen lies on, the key line each screen writes on
// its bottom row, and the closing of the screens' windows.
#include <array>

#include "kit/kit.h"

namespace import {

// Opens a borderless window over the whole screen filled with light shade.
kit::window_handle open_backdrop();

struct key_name {
    int col = 0;
    const char* text = nullptr;  // null: no more names
};

// The keys that work on a screen, their names standing out.
struct key_line {
    const char* text;
    std::array<key_name, 5> names;
};

void show_key_line(kit::window_handle backdrop, const key_line& line);

// Closes the window even when a command run from a hot key inside one of the screen's key
// waits has left another window on top.
void close_window_of(kit::window_handle window);

}  // namespace import
