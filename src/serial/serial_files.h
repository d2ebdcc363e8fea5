#pragma once
// The serial-number files: "sername.qbp" (31 slot names of 30 bytes) and "serial.dat"
// (31 serial definitions of 50 bytes). Start-up makes sure both exist and reads the names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/serial_numbers.h"

namespace serial {

constexpr const char* serial_names_file = "sername.qbp";
constexpr const char* serial_definitions_file = "serial.dat";
constexpr int serial_file_slots = 31;
constexpr std::size_t serial_name_record_size = 30;
constexpr std::size_t serial_definition_record_size = 50;
// The name of a free slot, as a new names file holds it (29 characters and a NUL).
constexpr const char* free_serial_name = "         UNUSED SLOT         ";

// The 50 bytes of a definition, field by field: mask, next value, increment, mask line.
std::string encode_definition(const core::serial_definition& definition);
core::serial_definition decode_definition(const std::string& bytes);

// Reads the 31 names of "sername.qbp" into serial_names, creating the file with free slots
// when it is missing. A record not fully present in a short file reads as a free slot.
void load_serial_names();
// Creates "serial.dat" with 31 copies of the definition in memory when it is missing; an
// existing file is left as it is.
void ensure_serial_definitions();

// Record `slot` of "serial.dat"; none when the file cannot be read or holds no whole record
// there.
std::optional<core::serial_definition> read_serial_definition(int slot);
// Writes the definition over record `slot` of "serial.dat" with one positioned write of its
// 50 bytes; the rest of the file is untouched. False when the file cannot be opened or the
// record would start past its end (the file is then left as it was).
bool write_serial_definition(int slot, const core::serial_definition& definition);
// Puts the records written to "serial.dat" on disk; false when it cannot.
bool sync_serial_definitions();
// While a print job runs, the numbers it writes back share one open "serial.dat" (a job writes
// one back for every label it prints); the file is closed again when the job ends.
void hold_serial_definitions_open();
// True when another file has taken the held file's name since it was opened.
bool held_serial_definitions_moved();
void release_serial_definitions();

}  // namespace serial
