#pragma once
// The macro store on disk: "macronam.qbp" (31 names of 30 bytes) and "macros.dat" (31 key
// lists of 100 little-endian key codes). Both are read at start-up, and created with free
// slots and empty lists when missing.
#include <cstddef>

namespace macros {

constexpr const char* macro_names_file = "macronam.qbp";
constexpr const char* macro_keys_file = "macros.dat";
constexpr int macro_file_slots = 31;  // the 31st record belongs to no slot
constexpr int offered_macro_slots = 30;
constexpr std::size_t macro_name_record_size = 30;
constexpr std::size_t macro_key_list_size = 200;
// The name of a free slot as the names file holds it ("UNUSED MACRO" and 17 blanks).
constexpr const char* free_macro_name = "UNUSED MACRO                 ";

// Start-up: reads both files into macro_names and macro_buffers and gives the recording and
// playback state its first values.
void load_macros();
// Reads the names of slots 1-30 from "macronam.qbp", creating the file when it is missing. A
// name not fully present in a short file reads as a free slot.
void read_macro_names();
// Rewrite "macronam.qbp" (the 30 names in memory and the never-used 31st) and "macros.dat"
// (all 31 lists in memory) whole, through a temporary file and a rename: false when the file
// could not be written, which then is as it was.
bool write_macro_names();
bool save_macros();
// Whether a slot name marks a free slot: "UNUSED MACRO" and three blanks anywhere in it.
bool is_free_slot_name(const char* name);

}  // namespace macros
