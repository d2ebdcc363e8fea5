#include "serial/serial_write_back.h"

#include "serial/serial_files.h"
#include "serial/serial_state.h"
#include "ui/messages.h"

namespace serial {

namespace {

void report_write_back_failure() {
    serial_state& st = serial::state();
    if (st.write_back_failure_reported) return;
    st.write_back_failure_reported = true;
    ui::refuse(number_not_saved);
}

}  // namespace

void write_back_number() {
    serial_state& st = serial::state();
    if (!st.serial_defined) return;
    st.written_back = true;
    if (!write_serial_definition(st.serial_slot, st.serial_definition)) report_write_back_failure();
}

void begin_serial_job() {
    serial::state().write_back_failure_reported = false;
    serial::state().written_back = false;
    hold_serial_definitions_open();
}

void end_serial_job() {
    serial_state& st = serial::state();
    // Every write-back holds the whole definition: when the file was replaced during the job,
    // the last one goes again, to the file that now has the name.
    const bool moved = held_serial_definitions_moved();
    release_serial_definitions();
    if (moved && st.written_back) write_back_number();
    if (st.written_back && !sync_serial_definitions()) report_write_back_failure();
    st.written_back = false;
}

}  // namespace serial
