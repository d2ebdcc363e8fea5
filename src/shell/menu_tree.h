#pragma once
// The whole pull-down menu tree as tables: one row per menu item, one record per menu
// window. build_menu hands the tables to the kit; the kit releases the tree when the bar
// menu ends, and the main loop builds it afresh.
#include <vector>

#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/messages.h"

namespace shell {

enum class menu_id : int {
    none = -1,
    bar,
    files,
    labels,
    printing,
    style_settings,
    style_line_1,
    style_line_2,
    style_line_3,
    style_line_4,
    style_line_5,
    style_line_6,
    style_all,
    print_engine,
    searching,
    macros,
    others,
    serial_numbers,
    move_windows,
    mouse_settings,
};

struct menu_row {
    int row, col;      // inside the menu window
    const char* text;  // read by the menu every time it draws the item
    char hot;
    kit::menu_tag tag;
    kit::key_code hot_key;  // runs `select` from any key wait; 0 for none
    kit::help_category help;
    kit::action select;  // an item with neither command nor submenu closes its menu
    int flags = 0;
    menu_id submenu = menu_id::none;
    kit::action before = {};  // when the selection bar arrives on the item
    kit::action after = {};   // when it leaves
};

struct menu_spec {
    menu_id id;                    // its place in the tree
    int top, left, bottom, right;  // the menu window's outer corners
    int type;
    int bar_width;
    std::vector<menu_row> rows;  // the first row's tag is the menu's initial item
    int border = kit::border_single;
    kit::action open = ui::add_shadow;
    kit::attribute not_selectable_attr = kit::palette::menu;
};

// Indexed by menu_id; the bar first.
using menu_tree = std::vector<menu_spec>;

// The program's tree, with the current texts of the rewritable items.
menu_tree main_menu_tree();
// Hands a tree to the kit: each menu with its items, a submenu right after the item that
// opens it.
void build_menu_tree(const menu_tree& tree);
void build_menu();

}  // namespace shell
