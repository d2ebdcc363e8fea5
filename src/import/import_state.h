#pragma once
// What the import keeps from one import to the next for the whole run of the program.
#include <cstddef>

namespace import {

constexpr std::size_t mask_extension_size = 4;  // up to 3 characters and a NUL

struct import_state {
    // The extension part of the picker's file mask ("*." followed by it); trailing blanks do
    // not count, so an all-blank extension lists the files that have none.
    char import_mask[mask_extension_size] = "*";
    // The drive whose current directory the picker lists (0 = A:); set again at every import.
    int picker_drive = 0;
};

// The program's one record of these (part of the program state).
import_state& state();

}  // namespace import
