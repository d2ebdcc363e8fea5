// Building a menu tree: the calls out of order, and the faults menu_end and menu_run report.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/window.h"
#include "menu_records.h"

namespace {

using namespace kit;
using namespace menu_test;

// Builds small menu trees and reads kit_status() right after the call under test, because the next
// call replaces it. Tests in which no menu gets to run need only a harness::workspace. The others
// hand harness::session a function that builds the tree and returns menu_run(). That function has
// already reached its key wait when the test goes on, and statuses from inside it are saved in a
// vector.
void bar_begin() {
    menu_begin(bar_window());
}
// Tag 1 is the one the tests give the bar's first item; another is passed only where the starting
// item is what is being checked.
void bar_end(menu_tag initial = 1) {
    menu_end(bar_settings(initial));
}
void bar_item(int col, menu_tag tag, int flags = 0) {
    menu_item({.row = 0,
               .col = col,
               .text = "Item",
               .hot_char = 'I',
               .tag = tag,
               .flags = flags,
               .help = 0});
}

TEST(menu_building, calls_without_a_menu_being_built) {
    harness::workspace w;
    menu_item({.row = 0, .col = 0, .text = "Item", .hot_char = 'I', .tag = 1, .help = 0});
    EXPECT_EQ(kit_status(), status_item_outside_menu);
    menu_item_hooks({}, {});
    EXPECT_EQ(kit_status(), status_item_outside_menu);
    bar_end();
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
    // Esc on the bar gives -1 as well, so only the status tells a refused run from one the user
    // left.
    EXPECT_EQ(menu_run(), -1);
    EXPECT_EQ(kit_status(), status_menu_nothing_built);
}

TEST(menu_building, second_begin_before_any_item_is_refused_and_changes_nothing) {
    harness::workspace w;
    bar_begin();
    // A submenu hangs from the item built last, and the bar has no item yet, so this menu has
    // nothing to open it.
    menu_begin(single_window({.top = 1, .left = 1, .bottom = 5, .right = 20}));
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
    menu_item_hooks({}, {});
    EXPECT_EQ(kit_status(), status_item_outside_menu);
    bar_item(2, 1);
    EXPECT_EQ(kit_status(), status_ok);
    // A single menu_end completes the tree. Had the refused begin added a menu, this call would
    // have closed that one and left the bar unfinished.
    bar_end();
    EXPECT_EQ(kit_status(), status_ok);
    // The tree is complete: a further begin is out of order too.
    menu_begin(single_window({.top = 1, .left = 1, .bottom = 5, .right = 20}));
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
}

TEST(menu_building, one_submenu_per_item) {
    harness::workspace w;
    bar_begin();
    bar_item(2, 1, item_has_pull_down);
    menu_begin(single_window({.top = 1, .left = 1, .bottom = 5, .right = 20}));
    menu_item({.row = 0, .col = 0, .text = "Sub", .hot_char = 'S', .tag = 10, .help = 0});
    menu_end(pull_down_settings(10));
    EXPECT_EQ(kit_status(), status_ok);
    // The end of the first submenu makes the bar current again, but its last item is still the one
    // that already has a submenu. Another item would have to come before the next begin.
    menu_begin(single_window({.top = 1, .left = 1, .bottom = 5, .right = 20}));
    EXPECT_EQ(kit_status(), status_menu_out_of_order);
}

TEST(menu_building, item_outside_the_menu_window_is_refused) {
    harness::workspace w;
    bar_begin();
    menu_item({.row = 1, .col = 0, .text = "Below", .hot_char = 'B', .tag = 1, .help = 0});
    EXPECT_EQ(kit_status(), status_outside_window);
    // Columns count from 0, so 80 is the first one past the right edge of an 80-column bar.
    menu_item({.row = 0, .col = 80, .text = "Right", .hot_char = 'R', .tag = 1, .help = 0});
    EXPECT_EQ(kit_status(), status_outside_window);
    // Refused items are not added, so the bar ends up empty and counts as a menu with nothing
    // selectable.
    bar_end();
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
}

TEST(menu_building, run_while_still_building_is_refused_and_releases_the_tree) {
    harness::workspace w;
    bar_begin();
    bar_item(2, 1);
    EXPECT_EQ(menu_run(), -1);
    EXPECT_EQ(kit_status(), status_menu_still_building);
    // The refused run has dropped the unfinished bar, so this item is treated as if no menu had
    // been begun.
    bar_item(10, 2);
    EXPECT_EQ(kit_status(), status_item_outside_menu);
}

TEST(menu_building, menu_with_nothing_selectable) {
    harness::workspace w;
    bar_begin();
    bar_item(2, 1, item_not_selectable);
    bar_end();
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
    EXPECT_EQ(menu_run(), -1);
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
    EXPECT_EQ(active_window(), 0);
}

TEST(menu_building, submenu_with_nothing_selectable_does_not_open) {
    std::vector<int> statuses;
    harness::session s([&statuses] {
        bar_begin();
        bar_item(2, 1, item_has_pull_down);
        menu_begin(single_window({.top = 1, .left = 1, .bottom = 5, .right = 20}));
        menu_item({.row = 0,
                   .col = 0,
                   .text = "Grey",
                   .hot_char = 'G',
                   .tag = 10,
                   .flags = item_not_selectable,
                   .help = 0});
        menu_end(pull_down_settings(10));
        // Saved here because the bar_end below sets the status anew.
        statuses.push_back(kit_status());
        bar_end();
        return menu_run();
    });
    EXPECT_EQ(statuses, std::vector<int>{status_menu_nothing_selectable});
    // Down would normally open the pull-down. Here it only sets the status: the cell where the
    // window's top left corner would be stays blank, and the bar stays on its item.
    s.press(keys::down);
    EXPECT_EQ(kit_status(), status_menu_nothing_selectable);
    EXPECT_EQ(s.cell(1, 1).ch, ' ');
    EXPECT_EQ(s.attr(0, 2), 0x0F);
    s.press(keys::escape);
    EXPECT_TRUE(s.finished());
}

TEST(menu_building, initial_tag_not_found_starts_on_the_first_selectable_item) {
    std::vector<int> statuses;
    harness::session s([&statuses] {
        bar_begin();
        bar_item(2, 1, item_not_selectable);
        bar_item(10, 2);
        bar_item(20, 3);
        // No item has tag 9. The tree can still run, and the bar starts at column 10 because the
        // item at column 2 cannot be selected.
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

TEST(menu_building, initial_tag_on_an_item_that_cannot_be_selected_starts_on_the_next_one) {
    harness::session s([] {
        bar_begin();
        bar_item(2, 1);
        bar_item(10, 2, item_not_selectable);
        bar_item(20, 3);
        // Tag 2 exists but cannot be selected, so the start moves forward to column 20, not back
        // to the selectable item at column 2.
        bar_end(2);
        return menu_run();
    });
    EXPECT_EQ(s.attr(0, 20), 0x0F);
    EXPECT_EQ(s.attr(0, 10), 0x77);
}

TEST(menu_building, menu_run_inside_a_running_tree_is_refused) {
    std::vector<int> seen;
    harness::session s([&seen] {
        bar_begin();
        menu_item({.row = 0,
                   .col = 2,
                   .text = "Nested",
                   .hot_char = 'N',
                   .tag = 1,
                   .select =
                       [&seen] {
                           // Unlike a run during building, this refusal must leave the tree alone:
                           // the outer menu_run is still using it and goes on until Esc.
                           seen.push_back(menu_run());
                           seen.push_back(kit_status());
                       },
                   .help = 0});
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
