#pragma once
// Labels as the printer receives them: rows of labels side by side, each line of each label a
// segment of its style's on codes, its text cut and justified within the label width, blanks
// up to the next label, and its off codes.
#include <string>
#include <string_view>

namespace printing {

// Formats and sends one segment: the label line (serial number, date and time markers
// expanded) in the line style.
void format_segment(std::string text, std::string_view style);
// Prints line 1 of the label in current_record (number current_label) and, when the row is
// then full, lines 2-6 of the whole row and the blank lines after it.
void add_to_row();
// Ends the row: line 1's line end, then lines 2-6 of the labels whose line 1 was printed.
void flush_row();

}  // namespace printing
