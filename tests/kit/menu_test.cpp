// The menu keys on a two-level tree: moving, wrapping, skipping, remembering, Esc, the
// pull-down Left/Right rules, hot characters, selecting and closing.
#include <gtest/gtest.h>

#include "kit/help.h"
#include "kit/keys.h"
#include "menu_test_tree.h"

namespace {

using namespace menu_test;
using harness::key_for;
namespace keys = kit::keys;

tree_options point_and_shoot() {
    tree_options options;
    options.point_and_shoot = true;
    return options;
}

harness::session_options with_mouse() {
    harness::session_options options;
    options.mouse_present = true;
    return options;
}

// The tree with point-and-shoot on, in a session that has a mouse.
struct mouse_tree_session : tree_session {
    mouse_tree_session() : tree_session(point_and_shoot(), with_mouse()) {}
};

TEST(MenuKeys, BarStartsOnInitialItemAndDownOpensItsPullDown) {
    tree_session t;
    harness::session& s = t.session;
    EXPECT_EQ(top_bar(s), 0);
    EXPECT_FALSE(files_open(s));
    s.press(keys::down);
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 0);
    EXPECT_EQ(t.log.joined(), "+Files open Files +Load");
}

TEST(MenuKeys, UpAndDownWrapAndSkipTheItemThatCannotBeSelected) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::down);
    struct step {
        kit::key_code key;
        int bar;
    };
    // Rows: 0 Load, 1 Erase, 2 Grey (not selectable), 3 Quit menu.
    const step steps[] = {{keys::down, 1}, {keys::down, 3}, {keys::down, 0}, {keys::up, 3},
                          {keys::up, 1},   {keys::home, 0}, {keys::end, 3},  {keys::home, 0}};
    for (const step& st : steps) {
        s.press(st.key);
        EXPECT_EQ(files_bar(s), st.bar) << "after key " << std::hex << st.key;
    }
    EXPECT_EQ(s.attr(files_row + 2, files_col), files_grey_attr);
}

TEST(MenuKeys, RememberingMenuReopensOnItsLastItemOthersOnTheirInitialItem) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::down});  // Files, on Erase
    s.press(keys::escape);
    EXPECT_FALSE(files_open(s));
    EXPECT_EQ(top_bar(s), 0);
    s.press(keys::down);
    EXPECT_EQ(files_bar(s), 1);

    s.press(keys::right);  // Labels opens at once, on its initial item
    ASSERT_TRUE(labels_open(s));
    s.press(keys::down);
    EXPECT_EQ(labels_bar(s), 1);
    s.press(keys::escape);
    s.press(keys::down);
    EXPECT_EQ(labels_bar(s), 0);
    EXPECT_FALSE(s.finished());
}

TEST(MenuKeys, EscOnTheBarEndsTheRunWithMinusOne) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::escape});
    EXPECT_FALSE(s.finished());
    s.press(keys::escape);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.exit_code(), -1);
    EXPECT_EQ(t.log.events.back(), "status 1");
    EXPECT_EQ(kit::active_window(), 0);
}

TEST(MenuKeys, LeftInTheLeftmostPullDownReachesTheRightmostBarItemWithoutRunningIt) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::left});
    EXPECT_FALSE(files_open(s));
    EXPECT_FALSE(labels_open(s));
    EXPECT_EQ(top_bar(s), 2);
    EXPECT_EQ(t.log.joined(), "+Files open Files +Load -Load -Files");
    EXPECT_FALSE(s.finished());
}

TEST(MenuKeys, LeftAndRightOnTheBarWrap) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::left);
    EXPECT_EQ(top_bar(s), 2);
    s.press(keys::right);
    EXPECT_EQ(top_bar(s), 0);
    s.press(keys::right);
    EXPECT_EQ(top_bar(s), 1);
    EXPECT_FALSE(labels_open(s));
}

TEST(MenuKeys, RightAndLeftInAPullDownOpenTheNeighbouringPullDown) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::right});
    EXPECT_EQ(top_bar(s), 1);
    EXPECT_TRUE(labels_open(s));
    EXPECT_FALSE(files_open(s));
    s.press(keys::left);
    EXPECT_EQ(top_bar(s), 0);
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 1);
    // Quit has no pull-down: Right from Labels stops on it with nothing open.
    s.press({keys::right, keys::right});
    EXPECT_EQ(top_bar(s), 2);
    EXPECT_FALSE(files_open(s));
    EXPECT_FALSE(labels_open(s));
    EXPECT_EQ(t.log.joined(),
              "+Files open Files +Load -Load +Erase -Erase -Files +Labels -Labels +Files open "
              "Files +Erase -Erase -Files +Labels -Labels");
}

TEST(MenuKeys, VerticalMenuIgnoresLeftAndRight) {
    tree_options options;
    options.files_type = kit::menu_vertical;
    tree_session t(options);
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::left, keys::right});
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 1);
    EXPECT_EQ(top_bar(s), 0);
}

// A pull-down hanging from a pull-down item without flag 1: Left and Right close only it.
TEST(MenuKeys, LeftAndRightInANestedPullDownCloseOnlyIt) {
    harness::session s([] {
        using namespace kit;
        menu_begin(0, 0, 0, 79, border_none, 0x70, 0x70);
        menu_item(0, 2, "Others", 'O', 1, item_has_pull_down, {}, 0, 0);
        menu_begin(1, 1, 5, 20, border_single, 0x70, 0x70);
        menu_item(0, 0, "Serial", 'S', 10, 0, {}, 0, 0);
        menu_begin(3, 30, 6, 50, border_single, 0x70, 0x70);
        menu_item(0, 0, "Define", 'D', 20, 0, {}, 0, 0);
        menu_end(20, menu_pull_down | menu_vertical, 0, 0, 0x70, 0x74, 0x70, 0x0F);
        menu_item(1, 0, "Credits", 'C', 11, 0, {}, 0, 0);
        menu_end(10, menu_pull_down, 0, 0, 0x70, 0x74, 0x70, 0x0F);
        menu_end(1, menu_horizontal, 0, 0, 0x70, 0x74, 0x77, 0x0F);
        return menu_run();
    });
    s.press({keys::down, keys::enter});
    ASSERT_EQ(s.cell(3, 30).ch, 0xDA);
    for (kit::key_code key : {keys::left, keys::right}) {
        s.press(key);
        EXPECT_NE(s.cell(3, 30).ch, 0xDA);
        EXPECT_EQ(s.cell(1, 1).ch, 0xDA);
        EXPECT_EQ(s.attr(2, 2), bar_attr);
        s.press(keys::enter);
        EXPECT_EQ(s.cell(3, 30).ch, 0xDA);
    }
}

TEST(MenuKeys, EnterAndHotCharacterOnABarItemOpenItsPullDown) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::enter);
    EXPECT_TRUE(files_open(s));
    s.press(keys::escape);
    s.press(key_for('l'));
    EXPECT_TRUE(labels_open(s));
    EXPECT_EQ(top_bar(s), 1);
}

TEST(MenuKeys, HotCharacterSelectsIgnoringCase) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::down);
    s.press(key_for('e'));
    EXPECT_EQ(t.log.events.back(), "erase");
    EXPECT_EQ(files_bar(s), 1);
    EXPECT_TRUE(files_open(s));
    s.press(key_for('L'));
    EXPECT_EQ(t.log.events.back(), "load");
    EXPECT_EQ(files_bar(s), 0);
    // The item that cannot be selected ignores its hot character.
    s.press(key_for('g'));
    EXPECT_EQ(files_bar(s), 0);
    EXPECT_EQ(t.log.context.count("grey"), 0u);
    // An item with neither select function nor submenu closes its menu.
    s.press(key_for('q'));
    EXPECT_FALSE(files_open(s));
    EXPECT_EQ(top_bar(s), 0);
    EXPECT_FALSE(s.finished());
}

TEST(MenuKeys, HotCharacterOnlyMovesTheBarInTypeSixteen) {
    tree_options options;
    options.files_type |= kit::menu_hot_moves_only;
    tree_session t(options);
    harness::session& s = t.session;
    s.press({keys::down, key_for('e')});
    EXPECT_EQ(files_bar(s), 1);
    EXPECT_EQ(t.log.context.count("erase"), 0u);
    s.press(keys::enter);
    EXPECT_EQ(t.log.events.back(), "erase");
    s.press(key_for('q'));
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 3);
}

TEST(MenuKeys, CloseAfterSelectRunsTheFunctionThenClosesTheMenu) {
    tree_session t;
    harness::session& s = t.session;
    s.press({key_for('l'), key_for('d')});
    EXPECT_EQ(t.log.events.back(), "done");
    EXPECT_FALSE(labels_open(s));
    EXPECT_EQ(top_bar(s), 1);
    EXPECT_FALSE(s.finished());
}

TEST(MenuKeys, CloseAfterSelectOnTheBarEndsTheRunWithTheItemsTag) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::left, keys::enter});
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.exit_code(), 4);
    EXPECT_EQ(t.log.joined(), "+Files -Files quit status 0");
}

TEST(MenuKeys, HooksRunWhenTheBarArrivesAndWhenItLeaves) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::escape, keys::right, keys::down, keys::left});
    EXPECT_EQ(t.log.joined(),
              "+Files open Files +Load -Load +Erase -Erase -Files +Labels -Labels +Files open "
              "Files +Erase");
}

TEST(MenuKeys, SelectFunctionRunsWithTheMenuWindowActiveWhichIsActiveAgainAfterwards) {
    tree_options options;
    options.erase_raises_other = true;
    tree_session t(options);
    harness::session& s = t.session;
    s.press(keys::down);
    // The other window lies under the pull-down where they overlap.
    expect_cells(s, files_row + 3, 10, "u", text_attr);
    s.press(keys::enter);
    EXPECT_EQ(t.log.context["load"], "help 2 stack [1,2] window 1,1");
    s.press(key_for('e'));
    EXPECT_EQ(t.log.context["erase"], "help 3 stack [1,3] window 4,10");
    // Back on top: the pull-down covers the raised window again.
    expect_cells(s, files_row + 3, 10, "u", text_attr);
    expect_cells(s, 6, 10, "\xC4", files_border_attr);
    expect_cells(s, 7, 10, "\xB3", other_attr);
    EXPECT_EQ(files_bar(s), 1);
    s.press(keys::escape);
    EXPECT_FALSE(files_open(s));
}

TEST(MenuKeys, ItemHelpIsCurrentOnArrivalAndPushedWhileItsSubmenuOrFunctionRuns) {
    tree_session t;
    harness::session& s = t.session;
    EXPECT_EQ(kit::current_help_category(), 1);
    EXPECT_TRUE(kit::help_stack().empty());
    s.press(keys::down);
    EXPECT_EQ(t.log.context["open Files"], "help 1 stack [1] window 1,1");
    EXPECT_EQ(kit::current_help_category(), 2);
    EXPECT_EQ(kit::help_stack(), std::vector<kit::help_category>{1});
    s.press(keys::down);
    EXPECT_EQ(kit::current_help_category(), 3);
    s.press(keys::escape);
    EXPECT_EQ(kit::current_help_category(), 1);
    EXPECT_TRUE(kit::help_stack().empty());
    s.press({keys::right, keys::down, key_for('a')});
    EXPECT_EQ(t.log.context["add"], "help 9 stack [8,9] window 1,10");
    EXPECT_EQ(kit::current_help_category(), 9);
    EXPECT_EQ(kit::help_stack(), std::vector<kit::help_category>{8});
}

TEST(MenuKeys, HelpKeyShowsHelpForTheItemUnderTheBar) {
    tree_options options;
    options.define_help = true;
    tree_session t(options);
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::f1});
    EXPECT_EQ(t.log.events.back(), "F1 3");
    EXPECT_EQ(files_bar(s), 1);
}

TEST(MenuKeys, ClickOnAnItemMovesTheBarThereAndSelectsIt) {
    mouse_tree_session t;
    harness::session& s = t.session;
    auto click = [&](int row, int col) {
        platform::mouse_report report;
        report.row = row, report.col = col;
        report.left_down = report.left_pressed = true;
        s.mouse(report);
    };
    click(0, 13);  // "Labels" on the bar
    EXPECT_TRUE(labels_open(s));
    s.press(keys::escape);
    s.press(keys::left);
    s.press(keys::down);
    ASSERT_TRUE(files_open(s));
    click(files_row + 1, files_col + 10);  // the bar of "Erase", past its text
    EXPECT_EQ(t.log.events.back(), "erase");
    EXPECT_EQ(files_bar(s), 1);
    click(files_row + 2, files_col + 1);  // "Grey" cannot be selected
    click(0, 23);                         // beside every item of the pull-down
    EXPECT_EQ(files_bar(s), 1);
    EXPECT_TRUE(files_open(s));
    click(files_row + 3, files_col);  // "Quit menu"
    EXPECT_FALSE(files_open(s));
    EXPECT_FALSE(s.finished());
}

TEST(MenuKeys, ClickOnABarMenuWhileAPullDownIsOpenOpensThatMenu) {
    mouse_tree_session t;
    harness::session& s = t.session;
    platform::mouse_report report;
    report.left_down = report.left_pressed = true;
    s.press(keys::down);
    ASSERT_TRUE(files_open(s));
    report.row = 0, report.col = 13;  // "Labels" on the bar
    s.mouse(report);
    EXPECT_FALSE(files_open(s));
    EXPECT_TRUE(labels_open(s));
    report.col = 3;  // and back to "Files"
    s.mouse(report);
    EXPECT_TRUE(files_open(s));
    EXPECT_FALSE(labels_open(s));
    EXPECT_FALSE(s.finished());
}

TEST(MenuKeys, SubmenuWindowThatCannotOpenEndsTheRunWithMinusOne) {
    tree_options options;
    options.files_border = 9;
    tree_session t(options);
    harness::session& s = t.session;
    s.press(keys::down);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.exit_code(), -1);
    EXPECT_EQ(t.log.joined(), "+Files -Files status 9");
    EXPECT_EQ(kit::active_window(), 0);
    EXPECT_TRUE(kit::help_stack().empty());
}

TEST(MenuKeys, BarWindowThatCannotOpenEndsTheRunAtOnce) {
    tree_options options;
    options.bar_border = 9;
    tree_session t(options);
    ASSERT_TRUE(t.session.finished());
    EXPECT_EQ(t.session.exit_code(), -1);
    EXPECT_EQ(t.log.joined(), "status 9");
}

}  // namespace
