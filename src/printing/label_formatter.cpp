/*
 * Connects the core formatter to the program's state: the label comes from current_record, the
 * settings and serial numbers from their own states, and the output leaves through a printer_sink.
 * add_to_row and flush_row share pending_row, so a job calls flush_row after its last label to
 * bring out an unfinished row.
 */
#include "printing/label_formatter.h"

#include "core/label_format.h"
#include "database/database_state.h"
#include "kit/kit.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "serial/serial_state.h"

namespace printing {

namespace {

// Keeps no state, so each call can make its own.
class printer_sink : public core::print_sink {
  public:
    void put(std::string_view bytes, core::byte_form form) override { print_out(bytes, form); }
    void put_pieces(const core::printed_pieces& pieces) override { print_pieces(pieces); }
    void number_taken(const core::serial_definition&) override { serial_number_taken(); }
};

core::print_run job_run() {
    serial::serial_state& serial = serial::state();
    // The clock is read when a date or time marker needs it, once per label or row.
    return {.settings = printing::state().printer_settings,
            .serial = serial.serial_definition,
            .print_serial = serial.print_serial,
            .clock = kit::kit_services().time};
}

}  // namespace

void add_to_row() {
    core::label_record& label = database::state().current_record;
    const core::print_run run = job_run();
    // Masks current_record itself, which is why print_current puts the stored label back
    // afterwards.
    if (run.print_serial) core::apply_serial_mask(label, run.serial);
    printer_sink sink;
    core::add_to_row(printing::state().pending_row, label, run, sink);
}

void flush_row() {
    printer_sink sink;
    core::finish_row(printing::state().pending_row, job_run(), sink);
}

}  // namespace printing
