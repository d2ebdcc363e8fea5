/*
 * Draws the bottom row in two passes: the whole summary first, then the key names again over it in
 * the accent colour.
 */
#include "ui/status_line.h"

#include "kit/palette.h"
#include "kit/screen.h"

namespace ui {

namespace {

constexpr int status_row = 24;
constexpr const char* status_text =
    "  F1-Help  F2-Add  F3-Back  F4-Forward  F5-Edit  F6-Type  F7-Mark  F9/10 Match  ";

struct key_name {
    int col;
    const char* text;
};
// Columns are offsets into status_text: F1-Help takes seven characters from 2, two blanks follow,
// so F2 stands at 11.
constexpr key_name key_names[] = {
    {2, "F1"},  {11, "F2"}, {19, "F3"}, {28, "F4"},
    {40, "F5"}, {49, "F6"}, {58, "F7"}, {67, "F9/10"},
};

}  // namespace

void status_line() {
    kit::screen_print(status_row, 0, kit::palette::pop_up, status_text);
    for (const key_name& name : key_names)
        kit::screen_print(status_row, name.col, kit::palette::pop_up_accent, name.text);
}

}  // namespace ui
