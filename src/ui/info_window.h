#pragma once
// The info window's values: one per row, written at column 19 in yellow on cyan, cut at the
// window's right border (17 cells).
#include "kit/kit.h"

namespace ui {

enum info_row : int {
    info_date = 0,
    info_time = 1,
    info_database = 2,
    info_label_count = 3,
    info_marked_count = 4,
    info_serial = 5,
    info_engine = 6,
};
constexpr int info_value_col = 19;
constexpr int info_value_cells = 17;  // from the value column to the right border

// Writes the value into the info window whether or not it is active or covered.
void show_info_value(info_row row, const char* text);
// The same, filled with blanks to the border, so that a shorter value (the date at the turn
// of a month) leaves nothing of a longer one behind.
void show_info_value_padded(info_row row, const char* text);
// The label count (followed by five blanks) or the marked count (followed by two). Shorter
// numbers get as many more blanks as they lack digits to the widest count (5000), so that
// no digit of a longer number stays behind.
void show_info_count(info_row row, long value);

}  // namespace ui
