#include "macros/macro_playback.h"

#include "macros/macro_state.h"

namespace macros {

void play_hot_macro(int) {}

void playback_step() {}

void stop_playback() {
    macro_state& st = state();
    if (st.macro_playing == 1) st.macro_playing = 0;
}

}  // namespace macros
