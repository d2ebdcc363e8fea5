#pragma once
// Drawing menu items into their menu window, and finding the item at a screen cell.
#include "kit/detail/menu_tree.h"

namespace kit::detail {

// Draws the item from its text buffer as it is now: under the selection bar, or in the text
// attribute with its hot character highlighted, or in the not-selectable attribute.
void draw_menu_item(menu_record& menu, window_handle window, int item, bool under_bar);
void draw_menu_items(menu_record& menu, window_handle window, int bar_item);
// The item whose cells include the absolute screen cell, -1 when none.
int menu_item_at(const menu_record& menu, int screen_row, int screen_col);

}  // namespace kit::detail
