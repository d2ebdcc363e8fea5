#pragma once
// Name records of the data files: up to 30 bytes of text, a NUL, then bytes of no meaning.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace core {

constexpr int name_buffer_size = 31;  // 30 characters and a NUL
using name_buffer = std::array<char, name_buffer_size>;

// Copies the record's text into the buffer; a record without a NUL keeps its first 30 bytes.
inline void store_name_record(name_buffer& buffer, const char* record, std::size_t size) {
    buffer.fill('\0');
    std::memcpy(buffer.data(), record, std::min(size, buffer.size() - 1));
}

// Fills every buffer of `names` from the bytes of a name file: the first `read_slots` take
// their records when these are fully present, every other buffer takes the free name.
inline void read_name_records(std::vector<name_buffer>& names, const std::string& bytes,
                              std::size_t record_size, std::size_t read_slots,
                              const char* free_name) {
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        const std::size_t offset = slot * record_size;
        if (slot < read_slots && bytes.size() >= offset + record_size)
            store_name_record(names[slot], bytes.data() + offset, record_size);
        else
            store_name_record(names[slot], free_name, std::strlen(free_name));
    }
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

}  // namespace core
