// Menu hot keys: while a tree exists, every key wait asks it whether the key it read is the
// hot key of a selectable item with a select function, and if so runs that function.
#include "kit/detail/kit_state.h"
#include "kit/detail/menu_tree.h"
#include "kit/window.h"

namespace kit::detail {

namespace {

// Depth first in building order: an item, then the submenu hanging from it, then the next.
const menu_item_record* find_hot_key_item(const menu_tree& tree, int menu, key_code key) {
    for (const menu_item_record& item : tree.menus[menu].items) {
        if (item.hot_key == key && item.selectable() && item.select) return &item;
        if (item.submenu >= 0) {
            if (const menu_item_record* found = find_hot_key_item(tree, item.submenu, key)) {
                return found;
            }
        }
    }
    return nullptr;
}

bool run_hot_key(key_code key) {
    menu_tree& tree = menus();
    if (key == 0 || !tree.exists()) return false;
    const menu_item_record* item = find_hot_key_item(tree, 0, key);
    if (!item) return false;
    // Copied: the command runs nested in a key wait and must not depend on the tree.
    action command = item->select;
    window_handle active = active_window();
    {
        item_help_scope help(item->help);
        command();
    }
    // The key wait that read the hot key goes on in the window it was waiting in.
    if (active != 0 && active_window() != active && find_window(active)) {
        activate_window(active);
    }
    return true;
}

}  // namespace

void register_menu_hot_keys() {
    set_hot_key_lookup(run_hot_key);
}

item_help_scope::item_help_scope(help_category category) {
    std::size_t depth = help_stack().size();
    help_push(category);
    pushed_ = help_stack().size() > depth;
}

item_help_scope::~item_help_scope() {
    if (pushed_) help_pop();
}

}  // namespace kit::detail
