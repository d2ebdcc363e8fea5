// Menu hot keys: reachable from every key wait while the tree exists, found depth first in
// building order, and gone when menu_run returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/form.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "menu_test_tree.h"

namespace {

using namespace menu_test;
using harness::key_for;
namespace keys = kit::keys;

TEST(menu_hot_keys, hot_key_runs_from_inside_an_open_pull_down) {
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

TEST(menu_hot_keys, hot_key_runs_from_inside_another_key_wait) {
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

TEST(menu_hot_keys, first_item_in_building_order_wins_and_unselectable_items_are_skipped) {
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

TEST(menu_hot_keys, hot_keys_are_gone_when_menu_run_returns) {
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

// A select function runs a form; inside it one hot key runs a command with a form of its
// own, and Ctrl-R, the hot key of another item, runs that item instead of restoring the
// field. The outer form goes on where it was, and Esc still gives back its buffer exactly.
TEST(menu_hot_keys, hot_keys_run_from_inside_a_form_that_a_select_function_runs) {
    std::vector<std::string> log;
    char name[11] = "Smith";
    char added[4] = "old";
    harness::session s([&] {
        using namespace kit;
        auto form_in_window = [](int top, char* buffer, const char* picture, int mode) {
            open_window(top, 30, top + 2, 60, border_single, 0x30, 0x30);
            form_begin(0x30, 0x03);
            form_field(0, 1, buffer, picture, mode);
            int result = form_read();
            close_window();
            return std::to_string(result) + " " + buffer;
        };
        menu_begin(0, 0, 0, 79, border_none, 0x70, 0x70);
        menu_item(0, 2, "Labels", 'L', 2, item_has_pull_down, {}, 0, 8);
        menu_begin(1, 1, 5, 28, border_single, 0x70, 0x70);
        menu_item(
            0, 0, "Edit label", 'E', 22, 0,
            [&] { log.push_back("edit " + form_in_window(10, name, "**********", field_keep)); }, 0,
            11);
        menu_item(
            1, 0, "Add label (F2)", 'A', 20, 0,
            [&] { log.push_back("add " + form_in_window(14, added, "***", field_blank)); },
            keys::function_key(2), 9);
        menu_item(
            2, 0, "Record macro (Cntrl R)", 'R', 51, 0, [&] { log.push_back("record"); },
            keys::ctrl_r, 61);
        menu_end(22, menu_pull_down, 0, 0, 0x70, 0x74, 0x70, 0x0F);
        menu_end(2, menu_horizontal, 0, 0, 0x70, 0x74, 0x77, 0x0F);
        return menu_run();
    });
    s.press({key_for('l'), key_for('e')});
    s.type("X");
    s.press(keys::ctrl_r);
    EXPECT_EQ(s.text(11, 32, 10), "Xmith     ") << "Ctrl-R did not reach the form";
    s.press(keys::function_key(2));
    EXPECT_EQ(s.cursor_row(), 15);
    s.type("abc");
    s.press(keys::enter);
    EXPECT_EQ(s.cursor_row(), 11) << "the outer form goes on";
    EXPECT_EQ(s.cursor_col(), 33);
    s.type("Y");
    EXPECT_EQ(s.text(11, 32, 10), "XYith     ");
    s.press(keys::escape);
    EXPECT_EQ(std::string(name), "Smith");
    EXPECT_EQ(std::string(added), "abc");
    std::string joined;
    for (const std::string& entry : log)
        joined += "[" + entry + "]";
    EXPECT_EQ(joined, "[record][add 0 abc][edit 1 Smith]");
    // The pull-down is active again with its bar on the item that ran.
    EXPECT_EQ(kit::active_window_geometry().top, 1);
    EXPECT_EQ(s.attr(2, 2), 0x0F);
    EXPECT_FALSE(s.finished());
}

}  // namespace
