#include "shell/program_entry.h"

namespace shell {

int program_main() { return 4; }

}  // namespace shell
