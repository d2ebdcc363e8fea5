#include "serial/serial_write_back.h"

#include "core/serial_files.h"
#include "serial/serial_state.h"
#include "ui/messages.h"

namespace serial {

bool number_written_back() {
    serial_state& st = serial::state();
    if (!st.serial_defined) return true;
    st.written_back = true;
    return bool(st.definitions_file.write(st.serial_slot, st.serial_definition));
}

void tell_number_not_saved() {
    serial_state& st = serial::state();
    if (st.write_back_failure_reported) return;
    st.write_back_failure_reported = true;
    ui::refuse(number_not_saved);
}

void write_back_number() {
    if (!number_written_back()) tell_number_not_saved();
}

void begin_serial_job() {
    serial::state().write_back_failure_reported = false;
    serial::state().written_back = false;
    serial::state().definitions_file.hold();
}

void end_serial_job() {
    serial_state& st = serial::state();
    // Every write-back holds the whole definition: when the file was replaced during the job,
    // the last one goes again, to the file that now has the name.
    const bool moved = st.definitions_file.held_file_moved();
    st.definitions_file.release();
    if (moved && st.written_back) write_back_number();
    if (st.written_back && !core::sync_serial_definitions()) tell_number_not_saved();
    st.written_back = false;
}

}  // namespace serial
