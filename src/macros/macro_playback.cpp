#include "macros/macro_playback.h"

namespace macros {

void play_hot_macro(int) {}

void playback_step() {}

}  // namespace macros
