#pragma once
// The serial-number files: "sername.qbp" (31 slot names of 30 bytes) and "serial.dat"
// (31 serial definitions of 50 bytes).
#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "core/serial_numbers.h"
#include "platform/durable_files.h"

namespace core {

constexpr const char* serial_names_file = "sername.qbp";
constexpr const char* serial_definitions_file = "serial.dat";
constexpr int serial_file_slots = 31;
constexpr std::size_t serial_name_record_size = 30;
constexpr std::size_t serial_definition_record_size = 50;
// The name of a free slot, as a new names file holds it (29 characters and a NUL).
constexpr const char* free_serial_name = "         UNUSED SLOT         ";

// A slot name in memory: the record's 30 bytes and a NUL.
using slot_name = std::array<char, serial_name_record_size + 1>;

// The 50 bytes of a definition, field by field: mask, next value, increment, mask line; in a
// record of their own (a print job writes one for every number) or as a string.
using definition_record = std::array<char, serial_definition_record_size>;
definition_record encode_definition_record(const serial_definition& definition);
std::string encode_definition(const serial_definition& definition);
// The definition the first 50 bytes hold; bad_data when fewer bytes are given.
result<serial_definition> decode_definition(std::string_view bytes);

// Fills the names (one per slot) from "sername.qbp", creating the file with free slots when it
// is missing. A record not fully present in a short file reads as a free slot, and so does
// every slot when the name cannot be read as a file.
void load_serial_names(std::vector<slot_name>& names);
// Creates "serial.dat" with 31 copies of the definition when it is missing; an existing file
// is left as it is.
void ensure_serial_definitions(const serial_definition& fill);
// The typed name and its NUL replace the start of the slot's name; the bytes after them keep
// what the record held.
void name_slot(slot_name& slot, const std::string& name);
// Rewrites "sername.qbp" whole: the names of the first `from_memory` slots as they are in
// memory, then what the file holds from the record after them on (the names in memory when
// it holds no whole record there).
status write_serial_names(const std::vector<slot_name>& names, int from_memory);

// Record `slot` of "serial.dat": cannot_read when the file cannot be read, not_found when it
// holds no whole record there.
result<serial_definition> read_serial_definition(int slot);
// Puts the records written to "serial.dat" on disk.
status sync_serial_definitions();

// "serial.dat" as definitions are written back to it one record at a time. While a print job
// runs the file is held open, so that the write-backs of the job (one for every label it
// prints) share one opening; outside a job each write opens the file.
class serial_definitions_writer {
  public:
    // Opens the file for the writes to come; nothing is held when it cannot be opened.
    void hold();
    // True when another file has taken the held file's name since it was opened.
    bool held_file_moved() const;
    void release();

    // Writes the definition over record `slot` with one positioned write of its 50 bytes; the
    // rest of the file is untouched. cannot_write when the file cannot be opened or written,
    // or the record would start past its end (the file is then left as it was).
    status write(int slot, const serial_definition& definition);

  private:
    // With the file's size, so that a write never lands past its end, and its identity, so that
    // a file put in its place meanwhile is written instead.
    std::shared_ptr<std::FILE> held_;
    long long held_size_ = 0;
    std::optional<platform::file_identity> held_identity_;
    int held_writes_ = 0;  // writes through the held file, which is looked at now and then
};

}  // namespace core
