#pragma once
// What the fuzz targets share: a broken property stops the run where it is found, and the
// targets that read two files take both from one input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Stops the run (a crash the fuzzer reports with its input) when the condition is false.
inline void require(bool condition) {
    if (!condition) __builtin_trap();
}

struct two_files {
    std::string_view first;
    std::string_view second;
};

// The bytes after the input's first two, split where those two say (little-endian, at most
// the whole rest); none when the input is shorter than two bytes.
inline std::optional<two_files> split_in_two(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return std::nullopt;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = std::min(bytes.size(), std::size_t(data[0] | data[1] << 8));
    return two_files{bytes.substr(0, split), bytes.substr(split)};
}
