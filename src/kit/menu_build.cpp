// Building the menu tree: menu_begin opens a menu description (the bar menu first, then
// submenus hanging from the item added last), menu_item adds to it, menu_end closes it.
#include "kit/detail/kit_state.h"
#include "kit/detail/menu_tree.h"
#include "kit/menu.h"
#include "kit/window.h"

namespace kit {

namespace detail {

menu_tree& menus() {
    static menu_tree the_tree;
    return the_tree;
}

void release_menu_tree() {
    menus() = menu_tree{};
    set_hot_key_lookup({});
}

void reset_menus() {
    release_menu_tree();
}

int first_selectable_item(const menu_record& menu) {
    for (int i = 0; i < int(menu.items.size()); ++i) {
        if (menu.items[i].selectable()) return i;
    }
    return -1;
}

}  // namespace detail

namespace {

using detail::menu_item_record;
using detail::menu_record;
using detail::menu_tree;

// The menu whose items are being added, or none.
menu_record* menu_being_built() {
    menu_tree& tree = detail::menus();
    if (tree.building.empty()) return nullptr;
    return &tree.menus[tree.building.back()];
}

// The item the bar starts on: the first with the initial tag, or the next selectable one
// after it when that item cannot be selected.
int item_with_tag(const menu_record& menu, menu_tag tag) {
    int count = int(menu.items.size());
    for (int i = 0; i < count; ++i) {
        if (menu.items[i].tag != tag) continue;
        for (int step = 0; step < count; ++step) {
            int candidate = (i + step) % count;
            if (menu.items[candidate].selectable()) return candidate;
        }
        return -1;
    }
    return -1;
}

}  // namespace

void menu_begin(const window_spec& window, action open) {
    menu_tree& tree = detail::menus();
    menu_record* parent = menu_being_built();
    // Refused: a tree that is complete or running, a submenu with no item to hang from (right
    // after another menu_begin) or from an item that already has one.
    bool refused = tree.running || tree.complete() ||
                   (parent && (parent->items.empty() || parent->items.back().submenu >= 0));
    if (refused) {
        set_kit_status(status_menu_out_of_order);
        return;
    }
    menu_record menu;
    menu.top = window.top, menu.left = window.left;
    menu.bottom = window.bottom, menu.right = window.right;
    menu.border = window.border;
    menu.border_attr = window.border_attr, menu.window_attr = window.text_attr;
    menu.open = std::move(open);
    int index = int(tree.menus.size());
    if (parent) parent->items.back().submenu = index;
    if (!tree.exists()) detail::register_menu_hot_keys();
    tree.menus.push_back(std::move(menu));
    tree.building.push_back(index);
    set_kit_status(status_ok);
}

void menu_item(const menu_item_spec& spec) {
    const auto& [row, col, text, hot_char, tag, flags, select, hot_key, help] = spec;
    menu_record* menu = menu_being_built();
    if (!menu) {
        set_kit_status(status_item_outside_menu);
        return;
    }
    // An item that could never be drawn is refused rather than left selectable unseen (with a
    // border type that does not exist the window will not open at all, and says so then).
    bool known_border = menu->border >= border_single && menu->border <= border_none;
    bool outside =
        row < 0 || col < 0 || row >= menu->interior_rows() || col >= menu->interior_cols();
    if (known_border && outside) {
        set_kit_status(status_outside_window);
        return;
    }
    menu_item_record item;
    item.row = row, item.col = col;
    item.text = text ? text : "";
    item.hot_char = hot_char;
    item.tag = tag;
    item.flags = flags;
    item.select = select;
    item.hot_key = hot_key;
    item.help = help;
    menu->items.push_back(std::move(item));
    set_kit_status(status_ok);
}

void menu_item_hooks(action before, action after) {
    menu_record* menu = menu_being_built();
    if (!menu || menu->items.empty()) {
        set_kit_status(status_item_outside_menu);
        return;
    }
    menu->items.back().before = std::move(before);
    menu->items.back().after = std::move(after);
    set_kit_status(status_ok);
}

void menu_end(const menu_settings& settings) {
    const auto [initial, type, bar_width, text_position, text_attr, hot_attr, not_selectable_attr,
                bar_attr] = settings;
    menu_tree& tree = detail::menus();
    menu_record* menu = menu_being_built();
    if (!menu) {
        set_kit_status(status_menu_out_of_order);
        return;
    }
    menu->type = type;
    menu->bar_width = bar_width > 0 ? bar_width : 0;
    menu->text_position = text_position > 0 ? text_position : 0;
    menu->text_attr = text_attr, menu->hot_attr = hot_attr;
    menu->not_selectable_attr = not_selectable_attr, menu->bar_attr = bar_attr;
    menu->ended = true;
    tree.building.pop_back();
    // The menu is ended even when it is faulty, so that the rest of the tree can be built;
    // the status tells the caller, and the bar falls back to the first selectable item.
    int first = detail::first_selectable_item(*menu);
    int tagged = item_with_tag(*menu, initial);
    menu->initial_item = tagged >= 0 ? tagged : first;
    if (first < 0) {
        set_kit_status(status_menu_nothing_selectable);
    } else if (tagged < 0) {
        set_kit_status(status_no_initial_tag);
    } else {
        set_kit_status(status_ok);
    }
}

}  // namespace kit
