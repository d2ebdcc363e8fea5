#pragma once
// The program itself, once the kit has been started with the real or the fake services.
#include "shell/start_up.h"

namespace shell {

// Start-up, the main screen and the menu loop; the exit status (4 after Quit, 1 when memory
// runs out at start-up).
int program_main();
// The same with the allocation of the start-up tables going through `buffer_available`.
int run_program(const allocation_gate& buffer_available);

}  // namespace shell
