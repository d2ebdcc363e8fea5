#pragma once
// Counting the bytes of one value in a long text (the line ends of an import's input) eight
// bytes at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace labels_tool {

inline std::size_t count_byte(std::string_view text, char value) {
    constexpr std::uint64_t ones = 0x0101'0101'0101'0101u;
    constexpr std::uint64_t lows = 0x7F7F'7F7F'7F7F'7F7Fu;
    const std::uint64_t pattern = ones * static_cast<unsigned char>(value);
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        word ^= pattern;  // a byte of the value is now 0
        // The top bit of each byte that is 0, and of no other: no carry crosses a byte.
        const std::uint64_t zero = ~(((word & lows) + lows) | word | lows);
        // Those bits moved to the bottom of their bytes and summed into the top byte (at most
        // 8, so no byte overflows): one multiplication, where a popcount without the machine's
        // own instruction is a call.
        count += std::size_t(((zero >> 7) * ones) >> 56);
    }
    for (; at < text.size(); ++at)
        count += text[at] == value ? 1 : 0;
    return count;
}

}  // namespace labels_tool
