#pragma once
// What a command-line program needs to know of its standard streams.

namespace platform {

// True when standard error goes to a terminal (where a progress bar can be redrawn in place).
bool standard_error_is_terminal();

}  // namespace platform
