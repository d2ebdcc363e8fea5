#pragma once
// The window that asks for the name of a slot: the question on its first row and, under it,
// a field of 29 cells typed into under a picture of printable characters.
#include <optional>
#include <string>

#include "ui/dialog.h"

namespace ui {

constexpr int name_field_cells = 29;

// The name window with `question` on its first row.
dialog name_window(const char* question);

// Reads a name of up to `length` characters (at most name_field_cells) in the open name
// window; none on Esc.
std::optional<std::string> read_name(int length);

// The pick list of slot names (rows 6-18, columns 40-72, with the pop-up shadow) that macro and
// serial slots are chosen from: `names` ends with a null pointer. The index picked, or -1 on
// Esc.
int pick_slot(const char* const* names);

}  // namespace ui
