// Menu hot keys: reachable from every key wait while the tree exists, found depth first in
// building order, and gone when menu_run returns.
#include <gtest/gtest.h>

#include "kit/help.h"
#include "kit/keys.h"
#include "menu_test_tree.h"

namespace {

using namespace menu_test;
using harness::key_for;
namespace keys = kit::keys;

TEST(MenuHotKeys, HotKeyRunsFromInsideAnOpenPullDown) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::down);
    s.press(keys::function_key(2));
    EXPECT_EQ(t.log.events.back(), "add");
    // The item's help is pushed while its function runs, and the pull-down stays as it was.
    EXPECT_EQ(t.log.context["add"], "help 9 stack [1,2] window 1,1");
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 0);
    EXPECT_EQ(kit::current_help_category(), 2);
    EXPECT_EQ(kit::help_stack(), std::vector<kit::help_category>{1});
}

TEST(MenuHotKeys, HotKeyRunsFromInsideAnotherKeyWait) {
    tree_options options;
    options.load_waits = true;
    tree_session t(options);
    harness::session& s = t.session;
    s.press({keys::down, keys::enter});
    s.press(keys::function_key(2));
    EXPECT_EQ(t.log.events.back(), "add");
    s.press(key_for('x'));
    EXPECT_EQ(t.log.joined(), "+Files open Files +Load add load got x");
    EXPECT_TRUE(files_open(s));
}

TEST(MenuHotKeys, FirstItemInBuildingOrderWinsAndUnselectableItemsAreSkipped) {
    tree_session t;
    harness::session& s = t.session;
    // Ctrl-L belongs to "Load" (in Files) and to "Mouse" (in Labels, built later).
    s.press(keys::ctrl_l);
    EXPECT_EQ(t.log.joined(), "+Files load");
    // F9 belongs to "Grey", which cannot be selected.
    s.press(keys::function_key(9));
    EXPECT_EQ(t.log.joined(), "+Files load");
    EXPECT_EQ(top_bar(s), 0);
}

TEST(MenuHotKeys, HotKeysAreGoneWhenMenuRunReturns) {
    tree_log log;
    harness::session s([&log] {
        build_tree(log);
        kit::menu_run();
        kit::key_code key = kit::get_key();
        log.add("read " + std::to_string(key));
        return 0;
    });
    s.press(keys::escape);
    s.press(keys::function_key(2));
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(log.joined(), "+Files -Files read " + std::to_string(keys::function_key(2)));
}

}  // namespace
