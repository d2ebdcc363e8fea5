#pragma once
// The serial-number subsystem's part of the program state: the definition in memory, the
// slot it came from, whether printing applies it, and the slot names.
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "platform/durable_files.h"
#include "serial/serial_files.h"

namespace serial {

// A slot name in memory: the record's 30 bytes and a NUL.
using slot_name = std::array<char, serial_name_record_size + 1>;

struct serial_state {
    std::vector<slot_name> serial_names;  // 31 names; the lists offer the first 30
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
    // "serial.dat", open while a print job runs so that its write-backs share one opening;
    // with the file's size, so that a write-back never lands past its end, and its identity, so
    // that a file put in its place meanwhile is written instead.
    std::shared_ptr<std::FILE> held_definitions;
    long long held_size = 0;
    std::optional<platform::file_identity> held_identity;
    int held_writes = 0;  // write-backs through the held file, which is looked at now and then
};

// The program's one record of these (part of the program state).
serial_state& state();

}  // namespace serial
