// The menu table itself: each menu sits at the place its id names and every submenu is opened by
// exactly one item.
#include <gtest/gtest.h>

#include <map>

#include "harness/harness.h"
#include "shell/menu_tree.h"

namespace {

TEST(menu_table, each_menu_sits_at_its_id_and_is_opened_by_one_item) {
    harness::workspace ws;
    const shell::menu_tree tree = shell::main_menu_tree();
    std::map<int, int> openers;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(int(tree[i].id), int(i)) << "menu at place " << i;
        for (const shell::menu_row& row : tree[i].rows) {
            if (row.submenu == shell::menu_id::none) continue;
            EXPECT_LT(int(row.submenu), int(tree.size())) << row.text;
            EXPECT_GT(int(row.submenu), int(i)) << row.text << " opens a menu built before it";
            ++openers[int(row.submenu)];
        }
    }
    EXPECT_EQ(tree.front().id, shell::menu_id::bar);
    for (std::size_t i = 1; i < tree.size(); ++i)
        EXPECT_EQ(openers[int(i)], 1) << "menu " << i;
}

}  // namespace
