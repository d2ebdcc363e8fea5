#pragma once
// The macro store on disk: "macronam.qbp" (31 names of 30 bytes) and "macros.dat" (31 key
// lists of 100 little-endian key codes). A missing file is created with free slots and empty
// lists when it is read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/name_record.h"
#include "core/result.h"

namespace core {

constexpr const char* macro_names_file = "macronam.qbp";
constexpr const char* macro_keys_file = "macros.dat";
constexpr int macro_file_slots = 31;  // the 31st record belongs to no slot
constexpr int offered_macro_slots = 30;
constexpr std::size_t macro_name_record_size = 30;
constexpr int macro_keys = 100;  // key codes per list: 99 keys and the end mark
constexpr std::size_t macro_key_list_size = 200;
// The name of a free slot as the names file holds it ("UNUSED MACRO" and 17 blanks).
constexpr const char* free_macro_name = "UNUSED MACRO                 ";

// A macro's keys (the PC's 16-bit key codes) in the order typed; the first 0 ends the list.
using macro_key_list = std::array<std::uint16_t, macro_keys>;

// The names of all 31 records: slots 1-30 from "macronam.qbp", creating the file when it is
// missing; a name not fully present in a short file, and the 31st, read as a free slot.
std::vector<name_buffer> read_macro_names();
// The 31 key lists of "macros.dat", creating the file when it is missing; a list not fully
// present in a short file reads as empty.
std::vector<macro_key_list> read_macro_key_lists();
// Rewrite "macronam.qbp" (the first 30 names and a never-used 31st) and "macros.dat" (the
// first 31 lists; a list not given is written empty) whole, through a temporary file and a
// rename. When a write fails the file is as it was.
status write_macro_names(const std::vector<name_buffer>& names);
status write_macro_key_lists(const std::vector<macro_key_list>& lists);
// Whether a slot name marks a free slot: "UNUSED MACRO" and three blanks anywhere in it.
bool is_free_slot_name(const char* name);

}  // namespace core
