#pragma once
// Menu trees: a bar menu with pull-downs and nested submenus, hot characters and hot keys.
#include "kit/kit.h"

namespace kit {

// Item flags.
constexpr int item_has_pull_down = 1;
constexpr int item_not_selectable = 2;
constexpr int item_close_after_select = 4;

// Menu type bits.
constexpr int menu_horizontal = 1;
constexpr int menu_vertical = 2;
constexpr int menu_pull_down = 8;
constexpr int menu_hot_moves_only = 16;
constexpr int menu_remember = 32;

void menu_begin(int top, int left, int bottom, int right, int border, attribute border_attr,
                attribute text_attr, action open = {});
// `text` is not copied: the menu draws whatever the buffer holds each time it draws the item.
void menu_item(int row, int col, const char* text, char hot_char, menu_tag tag, int flags,
               action select, key_code hot_key, help_category help);
void menu_item_hooks(action before, action after);
void menu_end(menu_tag initial, int type, int bar_width, int text_position, attribute text_attr,
              attribute hot_attr, attribute not_selectable_attr, attribute bar_attr);
// Runs the tree; the tag of the item that closed the bar menu, or -1 (Esc on the bar, or a
// menu window that could not open). The tree is released when it returns.
menu_tag menu_run();

}  // namespace kit
