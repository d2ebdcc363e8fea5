#pragma once
// Moving one of the four permanent windows with the arrow keys, within its limits.
#include "ui/main_screen_state.h"

namespace shell {

// Moves the window one cell per arrow key until Enter; a move past the window's limits is
// not made. The window's contents, shadow and (for the info window) the position divider
// and bar move with it, and window_positions follows every move.
void move_window(ui::permanent_window which);

}  // namespace shell
