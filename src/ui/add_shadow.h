#pragma once

namespace ui {

// Gives the active window the standard shadow of every pop-up window of the program.
void add_shadow();

}  // namespace ui
