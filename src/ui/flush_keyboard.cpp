#include "ui/flush_keyboard.h"

#include "kit/keys.h"
#include "shell/program_state.h"

namespace ui {

void flush_keyboard() {
    kit::keyboard_discard();
    shell::program_state& st = shell::state();
    if (st.macro_playing == 1) st.macro_playing = 0;
}

}  // namespace ui
