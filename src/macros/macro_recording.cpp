#include "macros/macro_recording.h"

#include "kit/dialogs.h"
#include "macros/macro_messages.h"
#include "macros/macro_state.h"
#include "ui/flush_keyboard.h"
#include "ui/status_line.h"

namespace macros {

void recording_step() {}

void cancel_recording() {
    auto& st = macros::state();
    if (st.macro_recording == 0) return;
    st.macro_buffers[st.current_macro] = st.stored_keys;
    st.macro_recording = 0;
    st.recorded_count = 0;
    ui::flush_keyboard();
    kit::error_box(message::cannot_record_here);
    ui::status_line();
}

}  // namespace macros
