#pragma once
// The serial numbers' state: the slot names, the definition in use, and serial printing.
#include <vector>

#include "files/name_record.h"
#include "serial/serial_files.h"

namespace serial {

constexpr int serial_slots = 31;

struct serial_state {
    std::vector<files::name_buffer> serial_names;  // 31 names; lists offer the first 30
    ::serial::serial_definition serial_definition{};
    bool print_serial = false;
    bool serial_defined = false;
    int serial_slot = 0;
    char serial_print_text[24] = "Print serial no   [NO]";  // text of the Serial numbers item
    char serial_display_text[4] = "No ";                    // the info window's value
};

// The program's one record of these (part of the program state).
serial_state& state();

}  // namespace serial
