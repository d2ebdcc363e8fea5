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

// Drives the menu code with keys and mouse reports on the small tree from menu_test_tree.h and
// checks what it shows, logs and returns. A tree_session builds the tree and runs it as the
// session's program, and a test reads the screen and the log while that program waits for a key.
// Screen helpers find the selection bar by its attribute and an open pull-down by its corner
// character, and the log gives the order in which hooks, open and select functions ran. Presses
// add up within a test, so a check depends on the keys sent before it. The nested pull-down test
// builds a tree of its own.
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
    // Both halves are needed: the tree option makes the program call mouse_start and
    // mouse_key_emulation(2), and the session option supplies the mouse they work with.
    mouse_tree_session() : tree_session(point_and_shoot(), with_mouse()) {}
};

TEST(menu_keys, bar_starts_on_initial_item_and_down_opens_its_pull_down) {
    tree_session t;
    harness::session& s = t.session;
    EXPECT_EQ(top_bar(s), 0);
    EXPECT_FALSE(files_open(s));
    s.press(keys::down);
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 0);
    // "+Files" was logged on arrival, before the first key. Down then runs the open function
    // before the arrival hook of the initial item, and there is no "-Files" because the bar item
    // stays current while its pull-down is open.
    EXPECT_EQ(t.log.joined(), "+Files open Files +Load");
}

TEST(menu_keys, up_and_down_wrap_and_skip_the_item_that_cannot_be_selected) {
    tree_session t;
    harness::session& s = t.session;
    // Opens Files on Load, row 0, which is where the first step starts from.
    s.press(keys::down);
    // bar is the interior row expected after the key. Starting on row 0, Down gives 1, then 3 past
    // Grey, then wraps to 0; Up wraps back to 3 and skips Grey again to reach 1.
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
    // Grey still shows its own attribute, 0x78, and not the bar's 0x0F, after being passed in both
    // directions.
    EXPECT_EQ(s.attr(files_row + 2, files_col), files_grey_attr);
}

// The difference lies in the types: the tree gives Files menu_remember by default, while Labels is
// closed with pull_down_settings(20), which has no such flag.
TEST(menu_keys, remembering_menu_reopens_on_its_last_item_others_on_their_initial_item) {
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
    // Labels is left on its second item, so reopening it on row 0 shows that the position was
    // dropped and the initial tag 20 used again.
    s.press(keys::escape);
    s.press(keys::down);
    EXPECT_EQ(labels_bar(s), 0);
    EXPECT_FALSE(s.finished());
}

// Esc closes one level at a time: the first closes Files and the run goes on, the second is
// pressed on the bar itself and ends it.
TEST(menu_keys, esc_on_the_bar_ends_the_run_with_minus_one) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::escape});
    EXPECT_FALSE(s.finished());
    s.press(keys::escape);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.exit_code(), -1);
    // The program logs kit_status after menu_run returns, so this entry tells leaving by Esc (1)
    // from leaving by a selected item, which gives "status 0".
    EXPECT_EQ(t.log.events.back(), "status 1");
    EXPECT_EQ(kit::active_window(), 0);
}

// Left from item 0 wraps to Quit, item 2. Quit has a select function but no pull-down, so it must
// only get the bar; a "quit" in the log would mean that it had been run.
TEST(menu_keys, left_in_the_leftmost_pull_down_reaches_the_rightmost_bar_item_without_running_it) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::left});
    EXPECT_FALSE(files_open(s));
    EXPECT_FALSE(labels_open(s));
    EXPECT_EQ(top_bar(s), 2);
    // The pull-down's item is left before the bar item that owns it. Arriving on Quit adds
    // nothing, as it has no hooks.
    EXPECT_EQ(t.log.joined(), "+Files open Files +Load -Load -Files");
    EXPECT_FALSE(s.finished());
}

TEST(menu_keys, left_and_right_on_the_bar_wrap) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::left);
    EXPECT_EQ(top_bar(s), 2);
    s.press(keys::right);
    EXPECT_EQ(top_bar(s), 0);
    s.press(keys::right);
    EXPECT_EQ(top_bar(s), 1);
    // With no pull-down open, moving along the bar opens none. Only a move made from inside a
    // pull-down carries the open state to the neighbour.
    EXPECT_FALSE(labels_open(s));
}

TEST(menu_keys, right_and_left_in_a_pull_down_open_the_neighbouring_pull_down) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::right});
    EXPECT_EQ(top_bar(s), 1);
    EXPECT_TRUE(labels_open(s));
    EXPECT_FALSE(files_open(s));
    s.press(keys::left);
    EXPECT_EQ(top_bar(s), 0);
    EXPECT_TRUE(files_open(s));
    // Files comes back on Erase, not Load, because it remembers its item when closed by Right just
    // as when closed by Esc.
    EXPECT_EQ(files_bar(s), 1);
    // Quit has no pull-down: Right from Labels stops on it with nothing open.
    s.press({keys::right, keys::right});
    EXPECT_EQ(top_bar(s), 2);
    EXPECT_FALSE(files_open(s));
    EXPECT_FALSE(labels_open(s));
    // Labels was opened twice, yet it shows only as "+Labels": its menu_begin is given no open
    // function and its items have no hooks.
    EXPECT_EQ(t.log.joined(),
              "+Files open Files +Load -Load +Erase -Erase -Files +Labels -Labels +Files open "
              "Files +Erase -Erase -Files +Labels -Labels");
}

TEST(menu_keys, vertical_menu_ignores_left_and_right) {
    tree_options options;
    // Assigning the type replaces the default flags, so Files is neither a pull-down nor a
    // remembering menu here. Left and Right then leave the bar on Erase and Files open.
    options.files_type = kit::menu_vertical;
    tree_session t(options);
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::left, keys::right});
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 1);
    EXPECT_EQ(top_bar(s), 0);
}

// A pull-down hanging from a pull-down item without flag 1: Left and Right close only it.
TEST(menu_keys, left_and_right_in_a_nested_pull_down_close_only_it) {
    // Nesting follows the order of the calls: a menu_begin hangs its menu from the item added just
    // before it, and menu_end returns to the menu around it. So Define belongs to the window under
    // Serial, and Credits to the same menu as Serial.
    harness::session s([] {
        using namespace kit;
        menu_begin(bar_window());
        menu_item({.row = 0,
                   .col = 2,
                   .text = "Others",
                   .hot_char = 'O',
                   .tag = 1,
                   .flags = item_has_pull_down,
                   .help = 0});
        menu_begin(single_window({.top = 1, .left = 1, .bottom = 5, .right = 20}));
        menu_item({.row = 0, .col = 0, .text = "Serial", .hot_char = 'S', .tag = 10, .help = 0});
        menu_begin(single_window({.top = 3, .left = 30, .bottom = 6, .right = 50}));
        menu_item({.row = 0, .col = 0, .text = "Define", .hot_char = 'D', .tag = 20, .help = 0});
        menu_end(pull_down_settings(20, menu_pull_down | menu_vertical));
        menu_item({.row = 1, .col = 0, .text = "Credits", .hot_char = 'C', .tag = 11, .help = 0});
        menu_end(pull_down_settings(10));
        menu_end(bar_settings(1));
        return menu_run();
    });
    // Down opens the pull-down of Others on Serial, and Enter opens the inner window, whose corner
    // is at row 3, column 30.
    s.press({keys::down, keys::enter});
    ASSERT_EQ(s.cell(3, 30).ch, 0xDA);
    // After either key the inner corner is gone, the outer one at 1,1 remains and Serial at 2,2
    // still has the bar. Enter opens the inner window again so that the second key starts from the
    // same state.
    for (kit::key_code key : {keys::left, keys::right}) {
        s.press(key);
        EXPECT_NE(s.cell(3, 30).ch, 0xDA);
        EXPECT_EQ(s.cell(1, 1).ch, 0xDA);
        EXPECT_EQ(s.attr(2, 2), bar_attr);
        s.press(keys::enter);
        EXPECT_EQ(s.cell(3, 30).ch, 0xDA);
    }
}

TEST(menu_keys, enter_and_hot_character_on_a_bar_item_open_its_pull_down) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::enter);
    EXPECT_TRUE(files_open(s));
    // Files must be closed first: while it is open, 'l' is the hot character of Load and would not
    // reach Labels on the bar.
    s.press(keys::escape);
    s.press(key_for('l'));
    EXPECT_TRUE(labels_open(s));
    EXPECT_EQ(top_bar(s), 1);
}

TEST(menu_keys, hot_character_selects_ignoring_case) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::down);
    s.press(key_for('e'));
    EXPECT_EQ(t.log.events.back(), "erase");
    EXPECT_EQ(files_bar(s), 1);
    // Erase has no item_close_after_select flag, so its menu stays open after the function and can
    // take the next hot character.
    EXPECT_TRUE(files_open(s));
    s.press(key_for('L'));
    EXPECT_EQ(t.log.events.back(), "load");
    EXPECT_EQ(files_bar(s), 0);
    // The item that cannot be selected ignores its hot character.
    s.press(key_for('g'));
    EXPECT_EQ(files_bar(s), 0);
    // Grey does have a select function, which would have made a context entry. count looks without
    // adding one, as operator[] would.
    EXPECT_EQ(t.log.context.count("grey"), 0u);
    // An item with neither select function nor submenu closes its menu.
    s.press(key_for('q'));
    EXPECT_FALSE(files_open(s));
    EXPECT_EQ(top_bar(s), 0);
    EXPECT_FALSE(s.finished());
}

TEST(menu_keys, hot_character_only_moves_the_bar_in_type_sixteen) {
    tree_options options;
    // The flag is added to the default type, so Files is still a remembering pull-down.
    options.files_type |= kit::menu_hot_moves_only;
    tree_session t(options);
    harness::session& s = t.session;
    s.press({keys::down, key_for('e')});
    EXPECT_EQ(files_bar(s), 1);
    EXPECT_EQ(t.log.context.count("erase"), 0u);
    s.press(keys::enter);
    EXPECT_EQ(t.log.events.back(), "erase");
    // Without the flag this key would select "Quit menu" and close Files; here the bar goes to row
    // 3 and the menu stays open.
    s.press(key_for('q'));
    EXPECT_TRUE(files_open(s));
    EXPECT_EQ(files_bar(s), 3);
}

TEST(menu_keys, close_after_select_runs_the_function_then_closes_the_menu) {
    tree_session t;
    harness::session& s = t.session;
    // The same session takes 'l' on the bar, which opens Labels, and then 'd' inside it, which
    // selects Done.
    s.press({key_for('l'), key_for('d')});
    EXPECT_EQ(t.log.events.back(), "done");
    EXPECT_FALSE(labels_open(s));
    // The flag closes only the menu that holds the item, so control returns to the bar with Labels
    // current.
    EXPECT_EQ(top_bar(s), 1);
    EXPECT_FALSE(s.finished());
}

// The bar is the outermost menu, so closing it ends menu_run, which returns 4, the tag of Quit.
// The function has run by then: "quit" comes before "status 0".
TEST(menu_keys, close_after_select_on_the_bar_ends_the_run_with_the_items_tag) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::left, keys::enter});
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.exit_code(), 4);
    EXPECT_EQ(t.log.joined(), "+Files -Files quit status 0");
}

TEST(menu_keys, hooks_run_when_the_bar_arrives_and_when_it_leaves) {
    tree_session t;
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::escape, keys::right, keys::down, keys::left});
    // Esc logs "-Erase" alone, since the bar stays on Files. Right then logs "-Files +Labels"
    // without opening anything, Down opens Labels silently, and Left opens Files again on the
    // remembered Erase.
    EXPECT_EQ(t.log.joined(),
              "+Files open Files +Load -Load +Erase -Erase -Files +Labels -Labels +Files open "
              "Files +Erase");
}

TEST(menu_keys, select_function_runs_with_the_menu_window_active_which_is_active_again_afterwards) {
    tree_options options;
    // The program opens the other window before it builds the tree, so the menus come up on top of
    // it. Erase activates that window and returns without restoring the order.
    options.erase_raises_other = true;
    tree_session t(options);
    harness::session& s = t.session;
    s.press(keys::down);
    // The other window lies under the pull-down where they overlap.
    expect_cells(s, files_row + 3, 10, "u", text_attr);
    s.press(keys::enter);
    EXPECT_EQ(t.log.context["load"], "help 2 stack [1,2] window 1,1");
    s.press(key_for('e'));
    // The corner is 4,10 because Erase activates the other window before it records its context.
    EXPECT_EQ(t.log.context["erase"], "help 3 stack [1,3] window 4,10");
    // Back on top: the pull-down covers the raised window again.
    expect_cells(s, files_row + 3, 10, "u", text_attr);
    // Row 6 is the bottom border of Files. Row 7 is below it, so the other window's left border
    // shows there.
    expect_cells(s, 6, 10, "\xC4", files_border_attr);
    expect_cells(s, 7, 10, "\xB3", other_attr);
    EXPECT_EQ(files_bar(s), 1);
    s.press(keys::escape);
    EXPECT_FALSE(files_open(s));
}

TEST(menu_keys, item_help_is_current_on_arrival_and_pushed_while_its_submenu_or_function_runs) {
    tree_session t;
    harness::session& s = t.session;
    EXPECT_EQ(kit::current_help_category(), 1);
    EXPECT_TRUE(kit::help_stack().empty());
    s.press(keys::down);
    // The open function runs with the category of Files already pushed but still current; Load's
    // category 2 takes over only on arrival.
    EXPECT_EQ(t.log.context["open Files"], "help 1 stack [1] window 1,1");
    EXPECT_EQ(kit::current_help_category(), 2);
    EXPECT_EQ(kit::help_stack(), std::vector<kit::help_category>{1});
    s.press(keys::down);
    EXPECT_EQ(kit::current_help_category(), 3);
    s.press(keys::escape);
    EXPECT_EQ(kit::current_help_category(), 1);
    EXPECT_TRUE(kit::help_stack().empty());
    s.press({keys::right, keys::down, key_for('a')});
    // While the function runs, the stack holds the category of Labels, 8, and of the item itself,
    // 9. Afterwards only the 9 is taken off, as Labels is still open.
    EXPECT_EQ(t.log.context["add"], "help 9 stack [8,9] window 1,10");
    EXPECT_EQ(kit::current_help_category(), 9);
    EXPECT_EQ(kit::help_stack(), std::vector<kit::help_category>{8});
}

TEST(menu_keys, help_key_shows_help_for_the_item_under_the_bar) {
    tree_options options;
    options.define_help = true;
    tree_session t(options);
    harness::session& s = t.session;
    s.press({keys::down, keys::down, keys::f1});
    // The display logs the current category when F1 is pressed, and 3 belongs to Erase, the item
    // under the bar.
    EXPECT_EQ(t.log.events.back(), "F1 3");
    EXPECT_EQ(files_bar(s), 1);
}

TEST(menu_keys, click_on_an_item_moves_the_bar_there_and_selects_it) {
    mouse_tree_session t;
    harness::session& s = t.session;
    // Sends a single report with the button both down and just pressed. No release is sent between
    // clicks, so each report counts as a new press.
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
    // The bar is 18 cells wide, columns 2 to 19, so column 12 still belongs to Erase although its
    // text ends at column 6.
    click(files_row + 1, files_col + 10);  // the bar of "Erase", past its text
    EXPECT_EQ(t.log.events.back(), "erase");
    EXPECT_EQ(files_bar(s), 1);
    click(files_row + 2, files_col + 1);  // "Grey" cannot be selected
    // Column 23 of row 0 lies on Quit in the bar, which has no pull-down. The click neither runs
    // it nor closes Files.
    click(0, 23);                         // beside every item of the pull-down
    EXPECT_EQ(files_bar(s), 1);
    EXPECT_TRUE(files_open(s));
    click(files_row + 3, files_col);  // "Quit menu"
    EXPECT_FALSE(files_open(s));
    EXPECT_FALSE(s.finished());
}

TEST(menu_keys, click_on_a_bar_menu_while_a_pull_down_is_open_opens_that_menu) {
    mouse_tree_session t;
    harness::session& s = t.session;
    platform::mouse_report report;
    report.left_down = report.left_pressed = true;
    s.press(keys::down);
    ASSERT_TRUE(files_open(s));
    report.row = 0, report.col = 13;  // "Labels" on the bar
    s.mouse(report);
    // One click does both steps: it closes the open pull-down and opens the one under the mouse,
    // with no Esc between.
    EXPECT_FALSE(files_open(s));
    EXPECT_TRUE(labels_open(s));
    report.col = 3;  // and back to "Files"
    s.mouse(report);
    EXPECT_TRUE(files_open(s));
    EXPECT_FALSE(labels_open(s));
    EXPECT_FALSE(s.finished());
}

TEST(menu_keys, submenu_window_that_cannot_open_ends_the_run_with_minus_one) {
    tree_options options;
    // A border of 9 is refused when the window is opened, not when the tree is built, so the bar
    // still comes up and the run ends only on Down.
    options.files_border = 9;
    tree_session t(options);
    harness::session& s = t.session;
    s.press(keys::down);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.exit_code(), -1);
    // There is no "open Files", so the open function is skipped when the window fails, but the
    // leave hook of the bar item still runs.
    EXPECT_EQ(t.log.joined(), "+Files -Files status 9");
    EXPECT_EQ(kit::active_window(), 0);
    EXPECT_TRUE(kit::help_stack().empty());
}

TEST(menu_keys, bar_window_that_cannot_open_ends_the_run_at_once) {
    tree_options options;
    options.bar_border = 9;
    tree_session t(options);
    // No key has been pressed. The log holds the status alone, so not even the arrival hook of
    // Files was run.
    ASSERT_TRUE(t.session.finished());
    EXPECT_EQ(t.session.exit_code(), -1);
    EXPECT_EQ(t.log.joined(), "status 9");
}

}  // namespace
