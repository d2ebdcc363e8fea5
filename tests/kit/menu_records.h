#pragma once
// The records the menu tests build their menus from, in the attributes of the program's own
// menus: the bar across row 0, and how the bar and the pull-downs (single_window) show their
// items.
#include "kit/menu.h"
#include "kit/window.h"
#include "window_records.h"

namespace menu_test {

using kit::attribute;
using kit_test::single_window;

constexpr attribute text_attr = 0x70, hot_attr = 0x74, bar_attr = 0x0F;
// An item of the bar that cannot be selected.
constexpr attribute bar_grey_attr = 0x77;

// The bar menu's window: row 0 across the screen, with no border unless told.
inline kit::window_spec bar_window(int border = kit::border_none) {
    return {.top = 0,
            .left = 0,
            .bottom = 0,
            .right = 79,
            .border = border,
            .border_attr = text_attr,
            .text_attr = text_attr};
}

inline kit::menu_settings bar_settings(kit::menu_tag initial) {
    return {.initial = initial,
            .type = kit::menu_horizontal,
            .text_attr = text_attr,
            .hot_attr = hot_attr,
            .not_selectable_attr = bar_grey_attr,
            .bar_attr = bar_attr};
}

inline kit::menu_settings pull_down_settings(kit::menu_tag initial,
                                             int type = kit::menu_pull_down) {
    return {.initial = initial,
            .type = type,
            .text_attr = text_attr,
            .hot_attr = hot_attr,
            .not_selectable_attr = text_attr,
            .bar_attr = bar_attr};
}

}  // namespace menu_test
