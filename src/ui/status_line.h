#pragma once

namespace ui {

// The key summary on the bottom row, with the key names in red; also restores the row after
// other commands have written over it.
void status_line();

}  // namespace ui
