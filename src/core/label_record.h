#pragma once
// One label: 283 bytes, the same in a label file and in memory. Every field is NUL-terminated
// text that never runs past its width.
#include <cstddef>

namespace core {

constexpr std::size_t key_width = 10;    // up to 9 characters and a NUL
constexpr std::size_t line_width = 40;   // up to 39 characters and a NUL
constexpr std::size_t copies_width = 3;  // two characters and a NUL
constexpr int key_count = 4;
constexpr int line_count = 6;
constexpr std::size_t label_record_size =
    key_count * key_width + line_count * line_width + copies_width;  // 283
static_assert(label_record_size == 283);

struct label_record {
    char keys[key_count][key_width] = {};
    char lines[line_count][line_width] = {};
    char copies[copies_width] = {};
};

}  // namespace core
