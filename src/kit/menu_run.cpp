// Running the menu tree: each menu opens its window, moves the selection bar by the menu
// keys, opens submenus and calls select functions, and closes with a tag, Esc or Left/Right.
#include <cstdlib>
#include <optional>

#include "kit/detail/kit_state.h"
#include "kit/detail/menu_draw.h"
#include "kit/detail/menu_tree.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/window.h"

namespace kit {

namespace {

using detail::menu_item_record;
using detail::menu_record;

// How a menu ended.
enum class ending {
    tag,         // an item closed it and handed its tag up
    escape,      // Esc
    left,        // Left in a pull-down
    right,       // Right in a pull-down
    not_opened,  // nothing in it can be selected (status 13)
    failed,      // its window could not open: the whole tree closes
    clicked,     // a point-and-shoot click on an item of a menu it hangs from
};

struct outcome {
    ending how = ending::escape;
    menu_tag tag = 0;
    int status = status_ok;
    cell_position click{};  // with ending::clicked
};

// A menu whose window is open, and the item under its selection bar.
struct open_menu {
    int index = 0;
    window_handle window = 0;
    int bar = -1;
    const open_menu* parent = nullptr;  // the menu it hangs from, none for the bar menu

    menu_record& record() const { return detail::menus().menus[index]; }
    menu_item_record& item() const { return record().items[bar]; }
};

void make_active(const open_menu& menu) {
    if (active_window() != menu.window) activate_window(menu.window);
}

// Hooks run with the menu's window active, as every menu function does.
void run_hook(const open_menu& menu, const action& hook) {
    if (!hook) return;
    action copy = hook;
    make_active(menu);
    copy();
}

void arrive(open_menu& menu, int item) {
    menu.bar = item;
    detail::draw_menu_item(menu.record(), menu.window, item, true);
    set_help_category(menu.item().help);
    run_hook(menu, menu.item().before);
}

void leave(open_menu& menu) {
    detail::draw_menu_item(menu.record(), menu.window, menu.bar, false);
    run_hook(menu, menu.item().after);
}

void move_bar(open_menu& menu, int item) {
    if (item < 0 || item == menu.bar) return;
    leave(menu);
    arrive(menu, item);
}

void redraw(open_menu& menu) {
    detail::draw_menu_items(menu.record(), menu.window, menu.bar);
}

std::optional<open_menu> open(int index) {
    menu_record& record = detail::menus().menus[index];
    window_handle window = open_window({.top = record.top,
                                        .left = record.left,
                                        .bottom = record.bottom,
                                        .right = record.right,
                                        .border = record.border,
                                        .border_attr = record.border_attr,
                                        .text_attr = record.window_attr});
    if (window == 0) return std::nullopt;
    if (record.open) {
        action copy = record.open;
        copy();
    }
    open_menu menu{index, window, -1};
    int start = record.initial_item;
    bool remembered = (record.type & menu_remember) && record.remembered_item >= 0 &&
                      record.items[record.remembered_item].selectable();
    if (remembered) start = record.remembered_item;
    redraw(menu);
    arrive(menu, start);
    return menu;
}

void close(open_menu& menu) {
    leave(menu);
    menu.record().remembered_item = menu.bar;
    // Never close another window in its place, even if a command closed this one.
    if (!detail::find_window(menu.window)) return;
    make_active(menu);
    close_window();
}

// The nearest selectable item in a direction (rows down or columns right for +1), wrapping
// to the farthest one the other way; the bar's own item when there is no other.
int nearest_item(const open_menu& menu, int row_step, int col_step) {
    const menu_record& record = menu.record();
    const menu_item_record& from = menu.item();
    int best = menu.bar;
    long best_along = 0, best_across = 0;
    bool best_ahead = false;
    for (int i = 0; i < int(record.items.size()); ++i) {
        const menu_item_record& item = record.items[i];
        if (i == menu.bar || !item.selectable()) continue;
        long along = long(item.row - from.row) * row_step + long(item.col - from.col) * col_step;
        long across = std::labs(row_step ? item.col - from.col : item.row - from.row);
        if (along == 0) continue;  // beside the bar's item, not in the direction
        bool ahead = along > 0;
        // Ahead: the smallest step; wrapping (nothing ahead): the farthest back.
        bool better = best == menu.bar || (ahead && !best_ahead) ||
                      (ahead == best_ahead &&
                       (along < best_along || (along == best_along && across < best_across)));
        if (better) best = i, best_along = along, best_across = across, best_ahead = ahead;
    }
    return best;
}

// The next or previous selectable item in building order, wrapping.
int neighbour_in_order(const open_menu& menu, int step) {
    const menu_record& record = menu.record();
    int count = int(record.items.size());
    for (int k = 1; k < count; ++k) {
        int i = ((menu.bar + step * k) % count + count) % count;
        if (record.items[i].selectable()) return i;
    }
    return menu.bar;
}

// The bar item next to the one whose pull-down was left with Left or Right.
int neighbour(const open_menu& menu, ending side) {
    int step = side == ending::left ? -1 : 1;
    if (menu.record().type & menu_horizontal) return nearest_item(menu, 0, step);
    return neighbour_in_order(menu, step);
}

int last_selectable_item(const menu_record& record) {
    for (int i = int(record.items.size()) - 1; i >= 0; --i) {
        if (record.items[i].selectable()) return i;
    }
    return -1;
}

// The selectable item whose hot character is the typed one (ignoring case), looking from the
// item after the bar on and wrapping; -1 when none.
int item_with_hot_char(const open_menu& menu, std::uint8_t typed) {
    auto lower = [](std::uint8_t ch) { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; };
    const menu_record& record = menu.record();
    int count = int(record.items.size());
    for (int k = 1; k <= count; ++k) {
        int i = (menu.bar + k) % count;
        const menu_item_record& item = record.items[i];
        if (item.selectable() && item.hot_char != 0 &&
            lower(std::uint8_t(item.hot_char)) == lower(typed)) {
            return i;
        }
    }
    return -1;
}

outcome run_menu(int index, const open_menu* parent);

// Opens the submenu of the item under the bar. A pull-down left with Left or Right moves the
// bar to the neighbouring item when the opening item has a pull-down, and opens the
// neighbour's pull-down when it has one too.
outcome open_submenus(open_menu& menu) {
    for (;;) {
        if (detail::menus().menus[menu.item().submenu].initial_item < 0) {
            set_kit_status(status_menu_nothing_selectable);
            return outcome{ending::not_opened, 0, status_menu_nothing_selectable};
        }
        outcome result;
        {
            detail::item_help_scope help(menu.item().help);
            result = run_menu(menu.item().submenu, &menu);
        }
        if (result.how == ending::failed) return result;
        make_active(menu);
        redraw(menu);
        bool sideways = result.how == ending::left || result.how == ending::right;
        if (!sideways || !(menu.item().flags & item_has_pull_down)) return result;
        move_bar(menu, neighbour(menu, result.how));
        const menu_item_record& next = menu.item();
        if (!(next.flags & item_has_pull_down) || next.submenu < 0) return result;
    }
}

// The selectable item of the menu at the clicked cell, or -1.
int clicked_item(const open_menu& menu, cell_position click) {
    const int hit = detail::menu_item_at(menu.record(), click.row, click.col);
    return hit >= 0 && menu.record().items[hit].selectable() ? hit : -1;
}

// The item at the clicked cell when it opens a submenu, or -1.
int clicked_menu(const open_menu& menu, cell_position click) {
    const int hit = clicked_item(menu, click);
    return hit >= 0 && menu.record().items[hit].submenu >= 0 ? hit : -1;
}

// Whether the click is on an item that opens a menu, in one of the menus this one hangs
// from. A click inside the menu's own window never reaches the items it covers.
bool clicked_a_parent_menu(const open_menu& menu, cell_position click) {
    const menu_record& own = menu.record();
    if (click.row >= own.top && click.row <= own.bottom && click.col >= own.left &&
        click.col <= own.right)
        return false;
    for (const open_menu* up = menu.parent; up; up = up->parent) {
        if (clicked_menu(*up, click) >= 0) return true;
    }
    return false;
}

// Selecting an item with a submenu. A click on another item of this menu that opens a menu
// (on the bar: another pull-down) while the submenu was open opens that menu in turn; a
// click on such an item further up closes this menu as well.
std::optional<outcome> select_submenu(open_menu& menu) {
    for (;;) {
        outcome result = open_submenus(menu);
        if (result.how == ending::clicked) {
            const int hit = clicked_menu(menu, result.click);
            if (hit < 0) {
                close(menu);
                return result;
            }
            move_bar(menu, hit);
            continue;
        }
        if (result.how == ending::failed) {
            close(menu);
            return result;
        }
        if (!(result.how == ending::tag && (menu.item().flags & item_close_after_select))) {
            return std::nullopt;
        }
        menu_tag tag = menu.item().tag;
        close(menu);
        return outcome{ending::tag, tag};
    }
}

// Selecting the item under the bar; an outcome when it closes the menu.
std::optional<outcome> select(open_menu& menu) {
    const menu_item_record& item = menu.item();
    if (item.submenu >= 0) return select_submenu(menu);
    bool closes = (item.flags & item_close_after_select) != 0;
    if (item.select) {
        action command = item.select;
        make_active(menu);
        {
            detail::item_help_scope help(item.help);
            command();
        }
        make_active(menu);
        redraw(menu);
        if (!closes) return std::nullopt;
    }
    menu_tag tag = menu.item().tag;
    close(menu);
    return outcome{ending::tag, tag};
}

// Enter from a point-and-shoot click selects the item clicked; a click on an item that opens
// a menu, in a menu this one hangs from, closes this one and opens that menu; any other
// click beside every item does nothing.
std::optional<outcome> enter(open_menu& menu) {
    if (std::optional<cell_position> click = last_key_click()) {
        const int hit = clicked_item(menu, *click);
        if (hit < 0) {
            if (!clicked_a_parent_menu(menu, *click)) return std::nullopt;
            close(menu);
            return outcome{ending::clicked, 0, status_ok, *click};
        }
        move_bar(menu, hit);
    }
    return select(menu);
}

std::optional<outcome> handle_key(open_menu& menu, key_code key) {
    const menu_record& record = menu.record();
    bool moves_vertically = record.type & (menu_vertical | menu_pull_down);
    bool horizontal = record.type & menu_horizontal;
    switch (key) {
        case keys::escape:
            if (!escape_enabled()) return std::nullopt;
            close(menu);
            return outcome{ending::escape};
        case keys::enter:
            return enter(menu);
        case keys::home:
            move_bar(menu, detail::first_selectable_item(record));
            return std::nullopt;
        case keys::end:
            move_bar(menu, last_selectable_item(record));
            return std::nullopt;
        case keys::down:
            if (horizontal && (menu.item().flags & item_has_pull_down) &&
                menu.item().submenu >= 0) {
                return select(menu);
            }
            if (moves_vertically) move_bar(menu, nearest_item(menu, 1, 0));
            return std::nullopt;
        case keys::up:
            if (moves_vertically) move_bar(menu, nearest_item(menu, -1, 0));
            return std::nullopt;
        case keys::left:
        case keys::right:
            if (record.type & menu_pull_down) {
                close(menu);
                return outcome{key == keys::left ? ending::left : ending::right};
            }
            if (horizontal) move_bar(menu, nearest_item(menu, 0, key == keys::left ? -1 : 1));
            return std::nullopt;
        default:
            break;
    }
    std::uint8_t typed = key_char(key);
    if (typed < 0x20 || typed == 0xE0) return std::nullopt;
    int hit = item_with_hot_char(menu, typed);
    if (hit < 0) return std::nullopt;
    move_bar(menu, hit);
    if (record.type & menu_hot_moves_only) return std::nullopt;
    return select(menu);
}

outcome run_menu(int index, const open_menu* parent) {
    std::optional<open_menu> menu = open(index);
    if (!menu) return outcome{ending::failed, 0, kit_status()};
    menu->parent = parent;
    for (;;) {
        key_code key = get_key();
        if (std::optional<outcome> done = handle_key(*menu, key)) return *done;
    }
}

// Releases the tree however menu_run ends, an unwinding session included.
struct tree_release {
    ~tree_release() { detail::release_menu_tree(); }
};

}  // namespace

menu_tag menu_run() {
    detail::menu_tree& tree = detail::menus();
    if (tree.running) {
        set_kit_status(status_menu_out_of_order);
        return -1;
    }
    tree_release release;
    if (!tree.exists()) {
        set_kit_status(status_menu_nothing_built);
        return -1;
    }
    if (!tree.complete()) {
        set_kit_status(status_menu_still_building);
        return -1;
    }
    if (tree.menus[0].initial_item < 0) {
        set_kit_status(status_menu_nothing_selectable);
        return -1;
    }
    tree.running = true;
    outcome result = run_menu(0, nullptr);
    switch (result.how) {
        case ending::tag:
            set_kit_status(status_ok);
            return result.tag;
        case ending::escape:
            set_kit_status(status_escape);
            return -1;
        default:
            set_kit_status(result.status);
            return -1;
    }
}

}  // namespace kit
