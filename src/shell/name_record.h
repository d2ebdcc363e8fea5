#pragma once
// Name records of the data files: up to 30 bytes of text, a NUL, then bytes of no meaning.
#include <algorithm>
#include <cstring>
#include <string>

#include "shell/program_state.h"

namespace shell {

// Copies the record's text into the buffer; a record without a NUL keeps its first 30 bytes.
inline void store_name_record(name_buffer& buffer, const char* record, std::size_t size) {
    buffer.fill('\0');
    std::memcpy(buffer.data(), record, std::min(size, buffer.size() - 1));
}

// The bytes of a new name file: `slots` records, each the free-slot name and its NUL.
inline std::string free_name_records(const char* free_name, int slots) {
    std::string record(free_name);
    record.push_back('\0');
    std::string bytes;
    for (int slot = 0; slot < slots; ++slot)
        bytes += record;
    return bytes;
}

}  // namespace shell
