#pragma once
// The program itself, once the kit has been started with the real or the fake services.
#include "kit/kit.h"
#include "shell/start_up.h"

namespace shell {

// Builds and runs the menu tree until it ends with something other than Esc on the bar;
// returns that tag (4 after Quit).
kit::menu_tag main_loop();

// Start-up, the main screen and the menu loop; the exit status (4 after Quit, 1 when memory
// runs out at start-up).
int program_main();
// The same with the allocation of the start-up tables going through `buffer_available`.
int run_program(const allocation_gate& buffer_available);

}  // namespace shell
