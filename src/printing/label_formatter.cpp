#include "printing/label_formatter.h"

#include "core/label_format.h"
#include "database/database_state.h"
#include "kit/kit.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "serial/serial_state.h"
#include "serial/serial_write_back.h"

namespace printing {

namespace {

class printer_sink : public core::print_sink {
  public:
    void put(std::string_view bytes, core::byte_form form) override { print_out(bytes, form); }
    void number_taken(const core::serial_definition&) override { serial::write_back_number(); }
};

platform::date_time clock_now() {
    platform::clock* clock = kit::kit_services().time;
    return clock ? clock->now() : platform::date_time{};
}

core::print_run job_run() {
    serial::serial_state& serial = serial::state();
    return {printing::state().printer_settings, serial.serial_definition, serial.print_serial,
            clock_now()};
}

}  // namespace

void add_to_row() {
    core::label_record& label = database::state().current_record;
    const core::print_run run = job_run();
    if (run.print_serial) core::apply_serial_mask(label, run.serial);
    printer_sink sink;
    core::add_to_row(printing::state().pending_row, label, run, sink);
}

void flush_row() {
    printer_sink sink;
    core::finish_row(printing::state().pending_row, job_run(), sink);
}

}  // namespace printing
