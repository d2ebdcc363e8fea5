#include "shell/program_state.h"

namespace shell {

program_state& state() {
    static program_state the_state;
    return the_state;
}

}  // namespace shell
