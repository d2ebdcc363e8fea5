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
            open_window(
                single_window({.top = top, .left = 30, .bottom = top + 2, .right = 60}, 0x30));
            form_begin(0x30, 0x03);
            form_field({.row = 0, .col = 1, .buffer = buffer, .picture = picture, .mode = mode});
            int result = form_read();
            close_window();
            return std::to_string(result) + " " + buffer;
        };
        menu_begin(bar_window());
        menu_item({.row = 0,
                   .col = 2,
                   .text = "Labels",
                   .hot_char = 'L',
                   .tag = 2,
                   .flags = item_has_pull_down,
                   .help = 8});
        menu_begin(single_window({.top = 1, .left = 1, .bottom = 5, .right = 28}));
        menu_item({.row = 0,
                   .col = 0,
                   .text = "Edit label",
                   .hot_char = 'E',
                   .tag = 22,
                   .select =
                       [&] {
                           log.push_back("edit " +
                                         form_in_window(10, name, "**********", field_keep));
                       },
                   .help = 11});
        menu_item(
            {.row = 1,
             .col = 0,
             .text = "Add label (F2)",
             .hot_char = 'A',
             .tag = 20,
             .select =
                 [&] { log.push_back("add " + form_in_window(14, added, "***", field_blank)); },
             .hot_key = keys::function_key(2),
             .help = 9});
        menu_item({.row = 2,
                   .col = 0,
                   .text = "Record macro (Cntrl R)",
                   .hot_char = 'R',
                   .tag = 51,
                   .select = [&] { log.push_back("record"); },
                   .hot_key = keys::ctrl_r,
                   .help = 61});
        menu_end(pull_down_settings(22));
        menu_end(bar_settings(2));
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
