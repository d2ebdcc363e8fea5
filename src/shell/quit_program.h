#pragma once

namespace shell {

// The Quit command: slides the four permanent windows off the bottom of the screen, clears
// it to white on black and shows the cursor. The bar menu then closes with Quit's tag.
void quit_program();
// Clears the whole screen to white on black with the cursor at the top-left corner.
void clear_to_exit_screen();

}  // namespace shell
