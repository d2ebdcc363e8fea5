#pragma once
// Numbers in the data files are little-endian; these read and write them byte by byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

inline void put_le16(std::string& out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

inline void put_le32(std::string& out, std::uint32_t value) {
    put_le16(out, std::uint16_t(value & 0xFFFF));
    put_le16(out, std::uint16_t(value >> 16));
}

// The same, over bytes at `at` that the caller has room for.
inline void set_le16(char* at, std::uint16_t value) {
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

inline void set_le32(char* at, std::uint32_t value) {
    set_le16(at, std::uint16_t(value & 0xFFFF));
    set_le16(at + 2, std::uint16_t(value >> 16));
}

inline std::uint16_t get_le16(std::string_view bytes, std::size_t offset) {
    return std::uint16_t(std::uint8_t(bytes[offset]) | (std::uint8_t(bytes[offset + 1]) << 8));
}

inline std::uint32_t get_le32(std::string_view bytes, std::size_t offset) {
    return std::uint32_t(get_le16(bytes, offset)) |
           (std::uint32_t(get_le16(bytes, offset + 2)) << 16);
}

}  // namespace core
