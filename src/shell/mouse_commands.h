#pragma once
// The mouse settings of the Others menu: how the mouse works and how sensitive it is.

namespace shell {

// Mouse movement and buttons give keys, and the pointer clicks menu items and list entries.
void use_point_and_shoot();
// Mouse movement and buttons give keys only.
void use_cursor_key_emulation();
// Edits mouse_speed in a small form and hands it to the kit.
void set_mouse_sensitivity();

}  // namespace shell
