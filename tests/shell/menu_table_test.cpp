// The menu table itself: each menu sits at the place its id names, every submenu is opened by
// exactly one item, and the commands that are not built yet are listed by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

struct missing {
    std::string command, module;
    int items;  // menu items (and selection-bar hooks) that wait for it
    bool operator==(const missing&) const = default;
};

void PrintTo(const missing& m, std::ostream* out) {
    *out << m.command << " (" << m.module << ") for " << m.items << " item(s)";
}

// What the menus still lack, in the order of the tree. Whoever builds one of these commands
// wires it into the menu and takes its line out of this table.
TEST(menu_table, lists_the_commands_not_built_yet) {
    harness::workspace ws;
    const std::vector<missing> expected = {};
    std::vector<missing> found;
    for (const shell::unbuilt_item& item : shell::unbuilt_items(shell::main_menu_tree())) {
        auto same = [&item](const missing& m) { return m.command == item.command; };
        auto known = std::find_if(found.begin(), found.end(), same);
        if (known == found.end())
            found.push_back({item.command, item.module, 1});
        else
            ++known->items;
    }
    EXPECT_EQ(found, expected);
}

}  // namespace
