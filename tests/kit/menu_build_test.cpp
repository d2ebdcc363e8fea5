// Building a menu tree: the calls out of order, and the faults menu_end and menu_run report.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/window.h"

namespace {

using namespace kit;

void bar_begin() {
    menu_begin(0, 0, 0, 79, border_none, 0x70, 0x70);
}
void bar_end(menu_tag initial = 1) {
    menu_end(initial, menu_horizontal, 0, 0, 0x70, 0x74, 0x77, 0x0F);
}
void bar_item(int col, menu_tag tag, int flags = 0) {
    menu_item(0, col, "Item", 'I', tag, flags, {}, 0, 0);
}

TEST(MenuBuilding, CallsWithoutAMenuBeingBuilt) {
    harness::workspace w;
    menu_item(0, 0, "Item", 'I', 1, 0, {}, 0, 0);
    EXPECT_EQ(kit_status(), status_item_outside_menu);
    menu_item_hooks({}, {});
    EXPECT_EQ(kit_status(), status_item_outside_menu);
    bar_end();
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
    EXPECT_EQ(menu_run(), -1);
    EXPECT_EQ(kit_status(), status_menu_nothing_built);
}

TEST(MenuBuilding, SecondBeginBeforeAnyItemIsRefusedAndChangesNothing) {
    harness::workspace w;
    bar_begin();
    menu_begin(1, 1, 5, 20, border_single, 0x70, 0x70);
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
    menu_item_hooks({}, {});
    EXPECT_EQ(kit_status(), status_item_outside_menu);
    bar_item(2, 1);
    EXPECT_EQ(kit_status(), status_ok);
    bar_end();
    EXPECT_EQ(kit_status(), status_ok);
    // The tree is complete: a further begin is out of order too.
    menu_begin(1, 1, 5, 20, border_single, 0x70, 0x70);
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
}

TEST(MenuBuilding, OneSubmenuPerItem) {
    harness::workspace w;
    bar_begin();
    bar_item(2, 1, item_has_pull_down);
    menu_begin(1, 1, 5, 20, border_single, 0x70, 0x70);
    menu_item(0, 0, "Sub", 'S', 10, 0, {}, 0, 0);
    menu_end(10, menu_pull_down, 0, 0, 0x70, 0x74, 0x70, 0x0F);
    EXPECT_EQ(kit_status(), status_ok);
    menu_begin(1, 1, 5, 20, border_single, 0x70, 0x70);
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
}

TEST(MenuBuilding, ItemOutsideTheMenuWindowIsRefused) {
    harness::workspace w;
    bar_begin();
    menu_item(1, 0, "Below", 'B', 1, 0, {}, 0, 0);
    EXPECT_EQ(kit_status(), status_outside_window);
    menu_item(0, 80, "Right", 'R', 1, 0, {}, 0, 0);
    EXPECT_EQ(kit_status(), status_outside_window);
    bar_end();
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
}

TEST(MenuBuilding, RunWhileStillBuildingIsRefusedAndReleasesTheTree) {
    harness::workspace w;
    bar_begin();
    bar_item(2, 1);
    EXPECT_EQ(menu_run(), -1);
    EXPECT_EQ(kit_status(), status_menu_still_building);
    bar_item(10, 2);
    EXPECT_EQ(kit_status(), status_item_outside_menu);
}

TEST(MenuBuilding, MenuWithNothingSelectable) {
    harness::workspace w;
    bar_begin();
    bar_item(2, 1, item_not_selectable);
    bar_end();
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
    EXPECT_EQ(menu_run(), -1);
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
    EXPECT_EQ(active_window(), 0);
}

TEST(MenuBuilding, SubmenuWithNothingSelectableDoesNotOpen) {
    std::vector<int> statuses;
    harness::session s([&statuses] {
        bar_begin();
        bar_item(2, 1, item_has_pull_down);
        menu_begin(1, 1, 5, 20, border_single, 0x70, 0x70);
        menu_item(0, 0, "Grey", 'G', 10, item_not_selectable, {}, 0, 0);
        menu_end(10, menu_pull_down, 0, 0, 0x70, 0x74, 0x70, 0x0F);
        statuses.push_back(kit_status());
        bar_end();
        return menu_run();
    });
    EXPECT_EQ(statuses, std::vector<int>{status_menu_nothing_selectable});
    s.press(keys::down);
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
    EXPECT_EQ(s.cell(1, 1).ch, ' ');
    EXPECT_EQ(s.attr(0, 2), 0x0F);
    s.press(keys::escape);
    EXPECT_TRUE(s.finished());
}

TEST(MenuBuilding, InitialTagNotFoundStartsOnTheFirstSelectableItem) {
    std::vector<int> statuses;
    harness::session s([&statuses] {
        bar_begin();
        bar_item(2, 1, item_not_selectable);
        bar_item(10, 2);
        bar_item(20, 3);
        bar_end(9);
        statuses.push_back(kit_status());
        return menu_run();
    });
    EXPECT_EQ(statuses, std::vector<int>{status_no_initial_tag});
    EXPECT_EQ(s.attr(0, 10), 0x0F);
    s.press(keys::enter);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.exit_code(), 2);
}

TEST(MenuBuilding, InitialTagOnAnItemThatCannotBeSelectedStartsOnTheNextOne) {
    harness::session s([] {
        bar_begin();
        bar_item(2, 1);
        bar_item(10, 2, item_not_selectable);
        bar_item(20, 3);
        bar_end(2);
        return menu_run();
    });
    EXPECT_EQ(s.attr(0, 20), 0x0F);
    EXPECT_EQ(s.attr(0, 10), 0x77);
}

TEST(MenuBuilding, MenuRunInsideARunningTreeIsRefused) {
    std::vector<int> seen;
    harness::session s([&seen] {
        bar_begin();
        menu_item(
            0, 2, "Nested", 'N', 1, 0,
            [&seen] {
                seen.push_back(menu_run());
                seen.push_back(kit_status());
            },
            0, 0);
        bar_end();
        return menu_run();
    });
    s.press(keys::enter);
    EXPECT_EQ(seen, (std::vector<int>{-1, status_menu_out_of_order}));
    EXPECT_FALSE(s.finished());
    s.press(keys::escape);
    EXPECT_TRUE(s.finished());
}

}  // namespace
