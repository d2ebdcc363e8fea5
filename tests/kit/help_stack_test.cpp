#include <gtest/gtest.h>

#include <vector>

#include "harness/harness.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "window_records.h"

namespace {

using kit_test::single_window;

TEST(help_stack, holds_twenty_categories_and_reports_full_and_empty) {
    harness::workspace w;
    kit::help_pop();
    EXPECT_EQ(kit::kit_status(), kit::status_help_stack_empty);
    for (int i = 1; i <= 20; ++i) {
        kit::help_push(i);
        ASSERT_EQ(kit::kit_status(), kit::status_ok);
    }
    kit::help_push(21);
    EXPECT_EQ(kit::kit_status(), kit::status_help_stack_full);
    EXPECT_EQ(kit::current_help_category(), 20);
    kit::help_pop();
    EXPECT_EQ(kit::current_help_category(), 19);
}

TEST(help_stack, closing_a_window_brings_back_the_category_pushed_under_it) {
    harness::workspace w;
    kit::open_window(single_window({.top = 1, .left = 1, .bottom = 10, .right = 40}));
    kit::help_push(100);
    kit::open_window(single_window({.top = 3, .left = 3, .bottom = 8, .right = 30}));
    kit::set_help_category(7);
    kit::close_window();
    EXPECT_EQ(kit::current_help_category(), 100);
}

// Closing a window brings back the category pushed while the window below it was active only
// while that push is in effect: once popped (a hot key command that has ended, a menu item
// whose function has returned), the category the menu set since then stays current.
TEST(help_stack, closing_a_window_ignores_pushes_that_were_popped) {
    struct push_case {
        const char* name;
        std::vector<int> pushes;
        int pops;
        int inside;  // a category the new window makes current, -1 for none
        int expected;
    };
    const push_case cases[] = {
        {"push in effect", {100}, 0, 0, 100},
        {"push popped", {9}, 1, -1, 2},
        {"inner push popped", {5, 6}, 1, -1, 5},
        {"both popped", {5, 6}, 2, -1, 2},
    };
    for (const push_case& c : cases) {
        harness::workspace w;
        kit::open_window(single_window({.top = 1, .left = 1, .bottom = 10, .right = 40}));
        for (int category : c.pushes)
            kit::help_push(category);
        for (int i = 0; i < c.pops; ++i)
            kit::help_pop();
        if (c.pops > 0) kit::set_help_category(2);  // the bar arrives on another item
        kit::open_window(single_window({.top = 3, .left = 3, .bottom = 8, .right = 30}));
        if (c.inside >= 0) kit::set_help_category(c.inside);  // a form field of the new window
        kit::close_window();
        EXPECT_EQ(kit::current_help_category(), c.expected) << c.name;
    }
}

TEST(help_define, stores_the_file_name_upper_cased_and_binds_the_key) {
    harness::workspace w;
    int shown = 0;
    kit::set_help_display([&] { ++shown; });
    kit::help_define({.file_name = "quilby.hlp",
                      .help_key = kit::keys::f1,
                      .window_attr = 0x70,
                      .text_attr = 0x70,
                      .xref_attr = 0x74,
                      .xref_bar_attr = 0x0F});
    kit::help_window({.top = 0, .left = 0, .bottom = 24, .right = 79, .border = 0, .title = true});
    EXPECT_EQ(kit::help_settings().file_name, "QUILBY.HLP");
    EXPECT_EQ(kit::help_settings().bottom, 24);
    w.input.push_key(kit::keys::f1);
    w.input.push_key(kit::keys::enter);
    EXPECT_EQ(kit::get_key(), kit::keys::enter);
    EXPECT_EQ(shown, 1);
}

}  // namespace
