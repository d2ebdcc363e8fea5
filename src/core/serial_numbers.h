#pragma once
// Running numbers in printed labels: the definition (a mask, the next number, the step between
// numbers and the label line the mask replaces), the mask laid over a label, and the number
// that takes the place of every "!#" of a printed line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/label_record.h"

namespace core {

constexpr std::size_t mask_width = 40;
constexpr char number_marker[] = "!#";

// One serial-number definition, the same in "serial.dat" and in memory.
struct serial_definition {
    char mask[mask_width] = {};
    std::int32_t next_value = 0;
    std::int32_t increment = 0;
    std::int16_t mask_line = 1;
};

// Copies the mask over line `mask_line` of the label when that is 1-6; any other line
// number replaces nothing.
void apply_serial_mask(core::label_record& label, const serial_definition& definition);

// The next number in decimal. Takes it: next_value advances by the increment, wrapping as a
// 32-bit signed number does.
std::string take_serial_number(serial_definition& definition);

// Replaces every "!#" of the text with one number taken for the whole text; a text without
// the marker takes none. True when it held one.
bool expand_serial_number(std::string& text, serial_definition& definition);

}  // namespace core
