#pragma once
// Running numbers in printed labels: the mask that replaces one label line, and the number
// that takes the place of every "!#" of a printed line.
#include <string>

#include "core/label_record.h"

namespace serial {

constexpr char number_marker[] = "!#";
constexpr char number_not_saved[] = "DISK ERROR! Serial number not saved.";

// Copies the mask over line `mask_line` of the label when that is 1-6; any other line
// number replaces nothing. Only the label given changes, never its file.
void apply_serial_mask(core::label_record& label);

// The next number in decimal. Takes it: next_value advances by the increment (wrapping as a
// 32-bit signed number does) and, when the definition came from a slot, the advanced
// definition is written back to that slot at once.
std::string take_serial_number();

// Replaces every "!#" of the text with one number taken for the whole text; a text without
// the marker takes none. True when it held one.
bool expand_serial_number(std::string& text);

// Starts a print job: a failed write-back is reported once per job, however many numbers it
// takes.
void begin_serial_job();
// Ends it: the numbers written back during the job are put on disk, once for the whole job.
void end_serial_job();

}  // namespace serial
