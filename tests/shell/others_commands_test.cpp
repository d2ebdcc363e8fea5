// The Others menu's small commands: moving the permanent windows with the arrow keys inside
// their limits, the two mouse modes with mouse reports from the terminal, the mouse
// sensitivity form, and the credits window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace {

namespace keys = kit::keys;
using harness::key_for;

// These tests open Others in a running program, send keys or mouse reports, and check both the
// screen and the program's own state. The fixture holds one session at a time: start() has to come
// first, because the other helpers work on that session. Window positions and mouse speeds are
// read straight from shared program state, so they can be checked even where a window is covered
// on the screen.
constexpr char top_left = char(0xDA);
// Both status texts are padded to 80 characters because they are compared with the whole of row
// 24.
const std::string status_text =
    "  F1-Help  F2-Add  F3-Back  F4-Forward  F5-Edit  F6-Type  F7-Mark  F9/10 Match  ";
const std::string moving_text =
    "    Use the arrow keys to move the window.   Press RETURN when finished.        ";
// 38 cells: two pieces of 14 around the 10 of " Position ".
const std::string position_divider =
    "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4 Position "
    "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4";

class others_commands : public testing::Test {
  protected:
    // Tests call this again inside loops. The old session is destroyed first, so two never exist
    // together, and each case begins with windows and settings at their starting values.
    void start(bool mouse = false) {
        run_.reset();
        harness::session_options options;
        options.mouse_present = mouse;
        run_ = std::make_unique<harness::session>(shell::program_main, options);
    }
    harness::session& s() { return *run_; }

    // Others, then the item's hot letter, then (for a submenu) the hot letter of its item.
    void others(std::vector<char> hot) {
        s().press(key_for('o'));
        for (char ch : hot)
            s().press(key_for(ch));
    }
    // From a submenu the first two Escs lead back to the bar; the third is pressed on the bar and
    // puts the info window on top again.
    void leave_menus() { s().press({keys::escape, keys::escape, keys::escape}); }
    // Queues all the keys and waits once at the end, instead of waiting after each.
    void press_times(kit::key_code key, int times) {
        for (int i = 0; i < times; ++i)
            s().queue(key);
        s().settle();
    }
    ui::window_corner corner(ui::permanent_window which) {
        return ui::main_screen().window_positions[which];
    }
    void click(int row, int col) {
        platform::mouse_report report;
        report.row = row, report.col = col;
        report.left_down = report.left_pressed = true;
        s().mouse(report);
    }

  private:
    std::unique_ptr<harness::session> run_;
};

// Far past every limit in each direction: the window stops with its corner on the limit.
TEST_F(others_commands, windows_stop_at_their_limits_in_every_direction) {
    struct limit_case {
        char hot;
        ui::permanent_window which;
        kit::key_code key;
        int col, row;  // where the top-left corner stops
    };
    // The coordinate that a key does not change shows the starting place: the search window starts
    // at column 1, row 2, so Right ends at 24, 2. Some windows already start on a limit, such as
    // the macro window at column 56, and must not move that way.
    const limit_case cases[] = {
        {'s', ui::search_win, keys::down, 1, 16}, {'s', ui::search_win, keys::right, 24, 2},
        {'s', ui::search_win, keys::up, 1, 1},    {'s', ui::search_win, keys::left, 0, 2},
        {'l', ui::label_win, keys::down, 1, 12},  {'l', ui::label_win, keys::right, 26, 11},
        {'l', ui::label_win, keys::up, 1, 1},     {'l', ui::label_win, keys::left, 0, 11},
        {'i', ui::info_win, keys::down, 39, 13},  {'i', ui::info_win, keys::right, 40, 1},
        {'i', ui::info_win, keys::up, 39, 1},     {'i', ui::info_win, keys::left, 0, 1},
        {'m', ui::macro_win, keys::down, 56, 12}, {'m', ui::macro_win, keys::right, 56, 11},
        {'m', ui::macro_win, keys::up, 56, 1},    {'m', ui::macro_win, keys::left, 0, 11},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hot << " key " << std::hex << c.key);
        start();
        others({'m', c.hot});
        // More than the longest way to a limit, which is the macro window's 56 columns to the
        // left.
        press_times(c.key, 60);
        s().press(keys::enter);
        EXPECT_EQ(corner(c.which).col, c.col);
        EXPECT_EQ(corner(c.which).row, c.row);
        leave_menus();
        // The bar's hook raises the info window; the moved one is checked where nothing
        // covers its corner.
        if (c.which != ui::info_win && c.which != ui::search_win) continue;
        EXPECT_EQ(s().cell(c.row, c.col).ch, std::uint8_t(top_left)) << s().dump();
    }
}

// The divider and the bar must travel with the frame. They lie 8 and 9 rows below the top left
// corner: with the corner at row 2 they are on rows 10 and 11, and back at row 1 on rows 9 and 10.
// The first checks are made while still moving, the last after Enter.
TEST_F(others_commands, info_window_keeps_its_divider_and_bar_wherever_it_goes) {
    start();
    others({'m', 'i'});
    press_times(keys::left, 39);
    s().press(keys::down);
    EXPECT_EQ(s().text(10, 0, 38), position_divider) << s().dump();
    EXPECT_EQ(s().text(11, 2, 34), std::string(34, char(0xB1)));
    EXPECT_EQ(s().text(3, 2, 17), "            Date:");
    press_times(keys::right, 39);
    s().press(keys::up);
    s().press(keys::enter);
    leave_menus();
    EXPECT_EQ(s().text(9, 39, 38), position_divider) << s().dump();
    EXPECT_EQ(s().text(10, 41, 34), std::string(34, char(0xB1)));
}

// Esc neither ends the move nor undoes it: the Down after it takes the window from row 2 to 3.
// After Enter the same key leaves the window where it is.
TEST_F(others_commands, only_enter_ends_moving_and_the_status_line_comes_back) {
    start();
    others({'m', 's'});
    EXPECT_EQ(s().row_text(24), moving_text);
    EXPECT_EQ(s().attr(24, 10), 0x70);
    s().press(keys::escape);
    s().press(keys::down);
    EXPECT_EQ(corner(ui::search_win).row, 3) << "still moving after Esc";
    EXPECT_EQ(s().row_text(24), moving_text);
    s().press(keys::enter);
    EXPECT_EQ(s().row_text(24), status_text);
    EXPECT_EQ(s().attr(24, 3), 0x74);  // the key names in red again
    s().press(keys::down);
    EXPECT_EQ(corner(ui::search_win).row, 3) << "arrows move the menu bar again";
}

TEST_F(others_commands, sensitivity_form_sets_both_values) {
    struct form_case {
        const char* typed;  // into both fields
        int value;
    };
    // A blank before the digit is ignored, an empty field counts as 0, and a leading zero does not
    // change the value.
    for (const form_case& c : {form_case{" 5", 5}, {"  ", 0}, {"07", 7}, {"42", 42}}) {
        SCOPED_TRACE(c.typed);
        start();
        // H is the hot key of "Mouse sensitivity", though the letter is not in its text.
        others({'o', 'h'});
        EXPECT_EQ(s().text(6, 52, 21), "Horz. sensitivity: 10");
        EXPECT_EQ(s().text(7, 52, 21), "Vert. sensitivity: 20");
        s().type(c.typed);  // a full field goes on to the next
        s().type(c.typed);
        s().press(keys::ctrl_enter);
        EXPECT_EQ(shell::state().mouse.mouse_speed.horizontal, c.value);
        EXPECT_EQ(shell::state().mouse.mouse_speed.vertical, c.value);
        EXPECT_FALSE(s().shows("Horz. sensitivity"));
    }
}

TEST_F(others_commands, sensitivity_form_left_with_esc_changes_nothing) {
    start();
    others({'o', 'h'});
    // Four characters fill both two-character fields, so Esc has two changed values to discard.
    s().type(" 5 5");
    s().press(keys::escape);
    EXPECT_EQ(shell::state().mouse.mouse_speed.horizontal, 10);
    EXPECT_EQ(shell::state().mouse.mouse_speed.vertical, 20);
    EXPECT_FALSE(s().shows("Horz. sensitivity"));
}

TEST_F(others_commands, credits_show_until_a_key_is_pressed) {
    start();
    others({});
    // Taken with Others open, so the final comparison shows that closing the credits brings back
    // the same screen.
    const std::string before = s().dump();
    s().press(key_for('c'));
    EXPECT_EQ(s().text(12, 17, 29), "                  QUILBY V1.0");
    EXPECT_EQ(s().text(13, 17, 29), "                  -----------");
    EXPECT_NE(s().text(17, 17, 48).find("QUILBY project"), std::string::npos);
    EXPECT_NE(s().text(18, 17, 48).find("QUILBY developers"), std::string::npos);
    EXPECT_EQ(s().attr(12, 40), 0x70);
    EXPECT_EQ(s().attr(11, 15), 0x78);  // the border
    s().press(key_for('z'));
    EXPECT_EQ(s().dump(), before);
}

// Others' items start at row 2, column 51; Credits is the fourth.
constexpr int credits_row = 5, item_col = 52;

// No mouse mode is chosen first, so this is how clicks work at the start: the item under the
// pointer runs, not the selected one.
TEST_F(others_commands, point_and_shoot_clicks_the_item_under_the_pointer) {
    start(true);
    others({});
    click(credits_row, item_col);
    EXPECT_TRUE(s().shows("QUILBY V1.0")) << s().dump();
}

// The same click as in the test above now opens Serial numbers, the selected item, since in this
// mode only the pointer's movement counts and not its place.
TEST_F(others_commands, cursor_key_emulation_takes_a_click_as_enter_on_the_bars_item) {
    start(true);
    others({'o', 'c'});
    leave_menus();
    others({});
    click(credits_row, item_col);  // the bar is on "Serial numbers"
    EXPECT_FALSE(s().shows("QUILBY V1.0"));
    EXPECT_TRUE(s().shows("Define/Edit serial no")) << s().dump();
    // Movement still moves the bar, and the right button is Esc.
    platform::mouse_report report;
    // The first report repeats the click's position with no button, so it gives no movement. The
    // next, three rows lower, moves the bar by one item, from row 4 to row 5.
    report.row = credits_row, report.col = item_col;
    s().mouse(report);
    report.row += 3;
    s().mouse(report);
    EXPECT_EQ(s().attr(5, 41), 0x0F) << "the bar on the second item" << s().dump();
    report.right_pressed = true;
    s().mouse(report);
    EXPECT_FALSE(s().shows("Define/Edit serial no"));
}

TEST_F(others_commands, click_on_the_bar_while_a_pull_down_is_open_opens_that_menu) {
    start(true);
    s().press(key_for('f'));
    ASSERT_TRUE(s().shows("Load database  (Cntrl L)"));
    // Column 63 lies within "Others", which covers columns 61 to 66.
    click(0, 63);  // "Others"
    EXPECT_FALSE(s().shows("Load database  (Cntrl L)"));
    EXPECT_TRUE(s().shows("Serial numbers")) << s().dump();
}

}  // namespace
