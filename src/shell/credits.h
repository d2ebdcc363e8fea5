#pragma once

namespace shell {

// The credits window, until a key is pressed.
void show_credits();

}  // namespace shell
