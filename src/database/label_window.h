#pragma once
// The label window of the main screen: it shows current_record, numbered current_label, with
// its mark. The frame and the fixed texts belong to the main screen; this draws the values.
#include <cstdint>

#include "core/label_record.h"
#include "kit/kit.h"

namespace database {

// Where the label window shows each value and where the label forms edit it (row, column
// inside the window).
struct window_place {
    int row;
    int col;
};
constexpr window_place key_places[] = {{1, 7}, {1, 28}, {2, 7}, {2, 28}};  // key1-key4
constexpr int first_line_row = 4;                                          // line1-line6
constexpr int line_col = 8;
constexpr window_place number_place = {0, 10};
constexpr window_place copies_shown_place = {0, 27};
constexpr window_place copies_field_place = {0, 29};
constexpr window_place mark_place = {0, 44};

// Writes a label number right-aligned in its 6 cells of the active window.
void show_label_number(std::int32_t number);
// Redraws the keys, lines, number, copies and mark of the label window.
void show_label();
// Draws the label and its number there as show_label does, without making the label window
// active (which would lift it over the windows above it): for a label that is no longer in
// current_record.
void draw_label(const core::label_record& label, std::int32_t number);
// Sets every key, line and copies of current_record to blanks.
void clear_record();

}  // namespace database
