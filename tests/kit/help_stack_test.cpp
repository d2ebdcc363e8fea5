#include <gtest/gtest.h>

#include "harness/harness.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/window.h"

namespace {

TEST(HelpStack, HoldsTwentyCategoriesAndReportsFullAndEmpty) {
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

TEST(HelpStack, ClosingAWindowBringsBackTheCategoryPushedUnderIt) {
    harness::workspace w;
    kit::open_window(1, 1, 10, 40, kit::border_single, 0x70, 0x70);
    kit::help_push(100);
    kit::open_window(3, 3, 8, 30, kit::border_single, 0x70, 0x70);
    kit::set_help_category(7);
    kit::close_window();
    EXPECT_EQ(kit::current_help_category(), 100);
}

TEST(HelpDefine, StoresTheFileNameUpperCasedAndBindsTheKey) {
    harness::workspace w;
    int shown = 0;
    kit::set_help_display([&] { ++shown; });
    kit::help_define("quilby.hlp", 0x3B00, 0x70, 0x70, 0x74, 0x0F);
    kit::help_window(0, 0, 24, 79, 0, true);
    EXPECT_EQ(kit::help_settings().file_name, "QUILBY.HLP");
    EXPECT_EQ(kit::help_settings().bottom, 24);
    w.input.push_key(0x3B00);
    w.input.push_key(0x1C0D);
    EXPECT_EQ(kit::get_key(), 0x1C0D);
    EXPECT_EQ(shown, 1);
}

}  // namespace
