#pragma once

namespace shell {

// Starts the kit's screen, keys and mouse, defines help, and draws the main screen: the
// background, the status line and the four permanent windows with their fixed texts and
// first values.
void build_main_screen();

}  // namespace shell
