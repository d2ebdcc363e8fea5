#pragma once
// The database directory "dirs.qbp": 100 entries of 29 characters, slot 0 first, packed with
// no separator, terminator or line break. A name is blank-padded to 29 characters; the text
// "    UNUSED DIRECTORY SLOT    " marks a free slot.
#include <cstddef>
#include <vector>

#include "core/name_record.h"
#include "core/result.h"

namespace core {

constexpr char directory_file_name[] = "dirs.qbp";
constexpr int directory_slot_count = 100;
constexpr std::size_t database_name_length = 29;
constexpr char free_slot_text[] = "    UNUSED DIRECTORY SLOT    ";
static_assert(sizeof(free_slot_text) == database_name_length + 1);
// A slot is free when this many leading characters equal those of the free-slot text.
constexpr std::size_t free_slot_prefix = 25;
// A new directory file holds this many free-slot entries (only the first 100 are read).
constexpr int new_directory_entries = 102;

bool is_free_slot(const char* entry);

// The names of the 100 slots, each blank-padded to 29 characters, and after them an empty
// buffer that ends the list.
using directory_names = std::vector<name_buffer>;

// Writes a new directory file of 102 free-slot entries (2958 bytes).
status create_directory();
// Writes the first 100 entries of `directory` as the directory file, replacing it whole (an
// entry the list does not hold is written blank). When it fails the file on disk is as it
// was. A directory file that exists but cannot be read is never replaced, since the names it
// holds would be lost.
status write_directory(const directory_names& directory);
// The names in the directory file, creating the file first when there is none. Entries the
// file does not hold (or cannot give) read as free slots.
directory_names read_directory();

}  // namespace core
