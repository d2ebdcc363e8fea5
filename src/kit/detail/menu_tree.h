#pragma once
// The menu tree that menu_begin ... menu_end build and menu_run walks; shared by the menu
// modules only.
#include <vector>

#include "kit/help.h"
#include "kit/menu.h"

namespace kit::detail {

struct menu_item_record {
    int row = 0, col = 0;        // inside the menu window
    const char* text = nullptr;  // the program's buffer, read each time the item is drawn
    char hot_char = 0;
    menu_tag tag = 0;
    int flags = 0;
    action select;
    key_code hot_key = 0;
    help_category help = 0;
    action before, after;
    int submenu = -1;     // index into menu_tree::menus, -1 when none
    int drawn_width = 0;  // cells the item covered when it was last drawn

    bool selectable() const { return !(flags & item_not_selectable); }
};

struct menu_record {
    // From menu_begin.
    int top = 0, left = 0, bottom = 0, right = 0;
    int border = 0;
    attribute border_attr = 0, window_attr = 0;
    action open;
    std::vector<menu_item_record> items;

    // From menu_end.
    bool ended = false;
    int type = 0;
    int bar_width = 0;
    int text_position = 0;
    attribute text_attr = 0, hot_attr = 0, not_selectable_attr = 0, bar_attr = 0;
    int initial_item = -1;  // the item the bar starts on, -1 when nothing is selectable

    // While the tree lives: the item the bar was on when the menu last closed.
    int remembered_item = -1;

    int inset() const { return border == 5 ? 0 : 1; }
    int interior_rows() const { return bottom - top + 1 - 2 * inset(); }
    int interior_cols() const { return right - left + 1 - 2 * inset(); }
};

struct menu_tree {
    std::vector<menu_record> menus;  // menus[0] is the bar menu, then in building order
    std::vector<int> building;       // menus begun and not yet ended, outermost first
    bool running = false;

    bool exists() const { return !menus.empty(); }
    bool complete() const { return exists() && building.empty(); }
};

menu_tree& menus();
// Forgets the tree and stops its hot keys.
void release_menu_tree();
// First selectable item of the menu in building order, -1 when none.
int first_selectable_item(const menu_record& menu);
// Makes the tree's hot keys reachable from every key wait (get_key asks the tree).
void register_menu_hot_keys();

// Pushes an item's help category for as long as its submenu or select function runs; pops it
// only when the push took place (a full help stack refuses it).
class item_help_scope {
  public:
    explicit item_help_scope(help_category category);
    ~item_help_scope();
    item_help_scope(const item_help_scope&) = delete;
    item_help_scope& operator=(const item_help_scope&) = delete;

  private:
    bool pushed_ = false;
};

}  // namespace kit::detail
