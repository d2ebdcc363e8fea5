/*
 * Tests the standard error descriptor with isatty.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

namespace platform {

bool standard_error_is_terminal() {
    // A closed descriptor gives 0, so false.
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace platform
