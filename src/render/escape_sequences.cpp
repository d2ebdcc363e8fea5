#include "render/escape_sequences.h"

#include <algorithm>

namespace render {

namespace {

enum class length_rule {
    fixed,            // `parameters` bytes follow the command letter
    char_or_inches,   // ESC C n (page length in lines) or ESC C 0 n (in inches)
    counted_columns,  // nL nH, then nL + 256 nH columns of `parameters` bytes each
    bit_image,        // m nL nH, then columns whose size depends on the density m
    extended,         // class byte, nL nH, then nL + 256 nH bytes
    zero_ended,       // values up to a zero byte, at most `parameters` of them
};

struct escape_command {
    std::uint8_t letter;
    length_rule rule;
    std::size_t parameters;
    std::size_t leading = 0;  // zero_ended: parameters before the values, which may be zero
};

// The command set of dot-matrix printers (ESC/P): every command with parameters. A letter
// not listed here takes none.
constexpr escape_command escape_commands[] = {
    {' ', length_rule::fixed, 1},           {'!', length_rule::fixed, 1},
    {'%', length_rule::fixed, 1},           {'+', length_rule::fixed, 1},
    {'-', length_rule::fixed, 1},           {'/', length_rule::fixed, 1},
    {'3', length_rule::fixed, 1},           {'A', length_rule::fixed, 1},
    {'I', length_rule::fixed, 1},           {'J', length_rule::fixed, 1},
    {'N', length_rule::fixed, 1},           {'Q', length_rule::fixed, 1},
    {'R', length_rule::fixed, 1},           {'S', length_rule::fixed, 1},
    {'U', length_rule::fixed, 1},           {'W', length_rule::fixed, 1},
    {'a', length_rule::fixed, 1},           {'i', length_rule::fixed, 1},
    {'j', length_rule::fixed, 1},           {'k', length_rule::fixed, 1},
    {'l', length_rule::fixed, 1},           {'m', length_rule::fixed, 1},
    {'p', length_rule::fixed, 1},           {'q', length_rule::fixed, 1},
    {'r', length_rule::fixed, 1},           {'s', length_rule::fixed, 1},
    {'t', length_rule::fixed, 1},           {'w', length_rule::fixed, 1},
    {'x', length_rule::fixed, 1},           {'$', length_rule::fixed, 2},
    {'\\', length_rule::fixed, 2},          {'?', length_rule::fixed, 2},
    {'c', length_rule::fixed, 2},           {'e', length_rule::fixed, 2},
    {'f', length_rule::fixed, 2},           {'X', length_rule::fixed, 3},
    {':', length_rule::fixed, 3},           {'&', length_rule::fixed, 3},
    {'.', length_rule::fixed, 6},           {'C', length_rule::char_or_inches, 0},
    {'K', length_rule::counted_columns, 1}, {'L', length_rule::counted_columns, 1},
    {'Y', length_rule::counted_columns, 1}, {'Z', length_rule::counted_columns, 1},
    {'^', length_rule::counted_columns, 2}, {'*', length_rule::bit_image, 0},
    {'(', length_rule::extended, 0},        {'D', length_rule::zero_ended, 32},
    {'B', length_rule::zero_ended, 16},     {'b', length_rule::zero_ended, 16, 1},
};

// Bytes per column of a bit image in density m: 8-dot modes take one, 24-dot modes three,
// 48-dot modes six.
std::size_t bytes_per_column(std::uint8_t density) {
    if (density >= 71 && density <= 73) return 6;
    if (density >= 32 && density <= 40) return 3;
    return 1;
}

std::size_t count_of(std::uint8_t low, std::uint8_t high) {
    return std::size_t(low) + 256 * std::size_t(high);
}

}  // namespace

std::optional<std::size_t> escape_sequence_length(std::span<const std::uint8_t> sequence) {
    const auto* command =
        std::find_if(std::begin(escape_commands), std::end(escape_commands),
                     [&](const escape_command& c) { return c.letter == sequence[0]; });
    if (command == std::end(escape_commands)) return 1;
    const std::size_t have = sequence.size();
    switch (command->rule) {
        case length_rule::fixed:
            return 1 + command->parameters;
        case length_rule::char_or_inches:
            if (have < 2) return std::nullopt;
            return sequence[1] == 0 ? 3 : 2;
        case length_rule::counted_columns:
            if (have < 3) return std::nullopt;
            return 3 + command->parameters * count_of(sequence[1], sequence[2]);
        case length_rule::bit_image:
            if (have < 4) return std::nullopt;
            return 4 + bytes_per_column(sequence[1]) * count_of(sequence[2], sequence[3]);
        case length_rule::extended:
            if (have < 4) return std::nullopt;
            return 4 + count_of(sequence[2], sequence[3]);
        case length_rule::zero_ended: {
            const std::size_t first_value = 1 + command->leading;
            const std::size_t most = first_value + command->parameters + 1;
            for (std::size_t i = first_value; i < have; ++i) {
                if (sequence[i] == 0) return i + 1;
            }
            if (have >= most) return most;
            return std::nullopt;
        }
    }
    return 1;
}

}  // namespace render
