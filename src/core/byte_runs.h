#pragma once
// Passing over runs of text bytes eight at a time: the control characters that end a line or
// change a field's text are rare, so most bytes need not be looked at one by one.
#include <bit>
#include <cstdint>
#include <cstring>

namespace core {

// Whether any of the eight bytes of `word` lies below `floor` (at most 128): subtracting
// `floor` from every byte sets the top bit of the lowest byte below it (a borrow may set more
// above that one), and `~word` keeps out the bytes whose own top bit was set.
constexpr bool has_byte_below(std::uint64_t word, unsigned char floor) {
    constexpr std::uint64_t ones = 0x0101'0101'0101'0101u;
    constexpr std::uint64_t tops = 0x8080'8080'8080'8080u;
    return ((word - ones * floor) & ~word & tops) != 0;
}

// The first group of eight bytes from `from` that holds a byte below `floor`, or the bytes
// before `end` too few for a group: every byte before the place returned is at or above it.
inline const char* skip_bytes_at_or_above(const char* from, const char* end, unsigned char floor) {
    while (end - from >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        if (has_byte_below(word, floor)) break;
        from += 8;
    }
    return from;
}

// The first NUL byte from `from` on, or `end` when there is none before it, eight bytes at a
// time: in (word - ones) & ~word the top bit of the lowest NUL byte is set, and of no byte
// below it (a borrow can mark bytes above it only).
inline const char* find_nul(const char* from, const char* end) {
    constexpr std::uint64_t ones = 0x0101'0101'0101'0101u;
    constexpr std::uint64_t tops = 0x8080'8080'8080'8080u;
    while (end - from >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        if (const std::uint64_t nuls = (word - ones) & ~word & tops; nuls != 0)
            return from + std::countr_zero(nuls) / 8;
        from += 8;
    }
    while (from < end && *from != '\0')
        ++from;
    return from;
}

}  // namespace core
