#pragma once
// The serial-number subsystem's part of the program state: the definition in memory, the
// slot it came from, whether printing applies it, and the slot names.
#include <vector>

#include "core/serial_files.h"
#include "core/serial_numbers.h"

namespace serial {

struct serial_state {
    std::vector<core::slot_name> serial_names;  // 31 names; the lists offer the first 30
    core::serial_definition serial_definition{};
    bool print_serial = false;
    // Set once a definition has been loaded from a slot or saved to one: then serial numbers
    // can be switched on, and every number taken is written back to serial_slot.
    bool serial_defined = false;
    int serial_slot = 0;
    char serial_print_text[24] = "Print serial no   [NO]";  // text of the Serial numbers item
    char serial_display_text[4] = "No ";                    // the info window's value
    bool write_back_failure_reported = false;               // in the current print job
    bool written_back = false;  // the current print job has written a number back to its slot
    // "serial.dat", held open while a print job runs.
    core::serial_definitions_writer definitions_file;
};

// The program's one record of these (part of the program state).
serial_state& state();

}  // namespace serial
