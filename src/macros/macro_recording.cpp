#include "macros/macro_recording.h"

#include "kit/dialogs.h"
#include "macros/macro_messages.h"
#include "shell/program_state.h"
#include "shell/status_line.h"
#include "ui/flush_keyboard.h"

namespace macros {

void recording_step() {}

void cancel_recording() {
    shell::program_state& st = shell::state();
    if (st.macro_recording == 0) return;
    st.macro_buffers[st.current_macro] = st.stored_keys;
    st.macro_recording = 0;
    st.recorded_count = 0;
    ui::flush_keyboard();
    kit::error_box(message::cannot_record_here);
    shell::status_line();
}

}  // namespace macros
