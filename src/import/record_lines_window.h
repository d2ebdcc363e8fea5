#pragma once
// The lines window of the record-length and field-mapping screens: line i (from 1) of a record
// stands on interior row i - 1, its bar 44 cells wide.
#include <string>

#include "kit/kit.h"

namespace import {

constexpr int lines_window_top = 0;
constexpr int lines_window_left = 1;
constexpr int lines_window_right = 46;
constexpr int bar_cells = 44;

// The screens' keys are told by their character byte; the arrows have none, and their scan
// code tells them apart.
constexpr char escape_char = 0x1B;
constexpr char enter_char = 0x0D;
bool is_arrow(kit::key_code key, kit::key_code arrow);

// Opens the lines window with its last row at `bottom`, its frame in the normal attribute.
kit::window_handle open_lines_window(int bottom);
// Writes record line `line` on its row of the active window: the lead character (a blank, or
// the mark of the mapping screen), the number and the text without its line break. Each line
// is written on its own row, so a last line without a break never runs into the next one.
void show_record_line(int line, char lead, const std::string& text);
// Paints the row of record line `line` highlighted or normal.
void paint_line_row(int line, kit::attribute attr);

}  // namespace import
