#pragma once
#include "kit/kit.h"

namespace shell {

// Builds and runs the menu tree until it ends with something other than Esc on the bar;
// returns that tag (4 after Quit).
kit::menu_tag main_loop();

}  // namespace shell
