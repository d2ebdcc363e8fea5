#include "core/serial_numbers.h"

#include <cstring>

namespace core {

namespace {

constexpr int first_mask_line = 1;
constexpr int last_mask_line = core::line_count;

// The sum as 32-bit two's complement, which is what the stored number holds.
std::int32_t advanced(std::int32_t value, std::int32_t increment) {
    return std::int32_t(std::uint32_t(value) + std::uint32_t(increment));
}

}  // namespace

void apply_serial_mask(core::label_record& label, const serial_definition& definition) {
    const int line = definition.mask_line;
    if (line < first_mask_line || line > last_mask_line) return;
    char* target = label.lines[line - 1];
    // A mask from another program's file may lack its NUL: a line holds at most 39 bytes.
    const void* end = std::memchr(definition.mask, 0, core::line_width - 1);
    const std::size_t length =
        end ? std::size_t(static_cast<const char*>(end) - definition.mask) : core::line_width - 1;
    std::memset(target, 0, core::line_width);
    std::memcpy(target, definition.mask, length);
}

std::string take_serial_number(serial_definition& definition) {
    const std::string text = std::to_string(definition.next_value);
    definition.next_value = advanced(definition.next_value, definition.increment);
    return text;
}

bool expand_serial_number(std::string& text, serial_definition& definition) {
    constexpr std::size_t marker_length = sizeof number_marker - 1;
    std::size_t at = text.find(number_marker);
    if (at == std::string::npos) return false;
    const std::string number = take_serial_number(definition);
    for (; at != std::string::npos; at = text.find(number_marker, at + number.size()))
        text.replace(at, marker_length, number);
    return true;
}

}  // namespace core
