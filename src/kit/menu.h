#pragma once
// Menu trees: a bar menu with pull-downs and nested submenus, hot characters and hot keys.
#include "kit/kit.h"
#include "kit/window.h"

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

struct menu_item_spec {
    int row, col;      // inside the menu window
    const char* text;  // not copied: the menu draws whatever the buffer holds each time
    char hot_char;     // its first occurrence in the text is highlighted; 0 for none
    menu_tag tag;
    int flags = 0;         // item_... bits
    action select = {};    // run when the item is chosen
    key_code hot_key = 0;  // runs `select` from any key wait; 0 for none
    help_category help = 0;
};

// How a menu shows its items, given when the menu is complete.
struct menu_settings {
    menu_tag initial;       // the item the bar starts on
    int type;               // menu_... bits
    int bar_width = 0;      // 0: to the end of the item's text
    int text_position = 0;  // the text's column inside the bar
    attribute text_attr, hot_attr, not_selectable_attr, bar_attr;
};

// Begins a menu in the window: the bar menu first, then each submenu right after the item
// that opens it. `open` runs each time the menu's window has opened (a title, a shadow).
void menu_begin(const window_spec& window, action open = {});
void menu_item(const menu_item_spec& item);
void menu_item_hooks(action before, action after);
void menu_end(const menu_settings& settings);
// Runs the tree; the tag of the item that closed the bar menu, or -1 (Esc on the bar, or a
// menu window that could not open). The tree is released when it returns.
menu_tag menu_run();

}  // namespace kit
