#pragma once
// The serial-number files: "sername.qbp" (31 slot names of 30 bytes) and "serial.dat"
// (31 serial definitions of 50 bytes). Start-up makes sure both exist and reads the names.
#include <cstddef>
#include <cstdint>

namespace serial {

constexpr std::size_t mask_width = 40;

// One serial-number definition, the same in "serial.dat" and in memory.
struct serial_definition {
    char mask[mask_width] = {};
    std::int32_t next_value = 0;
    std::int32_t increment = 0;
    std::int16_t mask_line = 1;
};

constexpr const char* serial_names_file = "sername.qbp";
constexpr const char* serial_definitions_file = "serial.dat";
constexpr int serial_file_slots = 31;
constexpr std::size_t serial_name_record_size = 30;
constexpr std::size_t serial_definition_record_size = 50;
// The name of a free slot, as a new names file holds it (29 characters and a NUL).
constexpr const char* free_serial_name = "         UNUSED SLOT         ";

// Reads the 31 names of "sername.qbp" into serial_names, creating the file with free slots
// when it is missing. A record not fully present in a short file reads as a free slot.
void load_serial_names();
// Creates "serial.dat" with 31 copies of the definition in memory when it is missing; an
// existing file is left as it is.
void ensure_serial_definitions();

}  // namespace serial
