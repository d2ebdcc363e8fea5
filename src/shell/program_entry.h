#pragma once
// The program itself, once the kit has been started with the real or the fake services.

namespace shell {

// Start-up, printer settings, the main screen and the menu loop; the exit status.
int program_main();

}  // namespace shell
