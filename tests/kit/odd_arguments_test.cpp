// Screen and window operations given arguments no caller should pass: huge or negative
// positions and counts, windows partly off the screen, windows without an interior. They
// must return at once, write nothing outside the screen or a window, and report a status.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "harness/harness.h"
#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "window_records.h"

namespace {

using harness::session;
using harness::workspace;
using kit_test::single_window;

// Calls screen and window functions with extreme arguments, then checks the cells at the edge of
// what may change and the status reported. Most tests call the kit directly within a workspace and
// look at the screen straight after. Those that need a key run their calls as the program of a
// session, whose screen is read while the program waits. Cells just beyond a border or a painted
// run are checked as well, since a stray write would show there.
TEST(odd_arguments, screen_fill_of_a_huge_rectangle_fills_the_screen_only) {
    workspace w;
    // The width and height of this rectangle do not fit in an int, so the corners have to be
    // clipped to the screen before any size is worked out.
    kit::screen_fill({.top = INT_MIN, .left = INT_MIN, .bottom = INT_MAX, .right = INT_MAX}, 'x',
                     0x1E);
    EXPECT_EQ(w.text(0, 0, 80), std::string(80, 'x'));
    EXPECT_EQ(w.text(24, 0, 80), std::string(80, 'x'));
    EXPECT_EQ(w.attr(12, 40), 0x1E);
    // Clips to rows 0 and 1, columns 78 and 79: row 0 therefore ends in "xxyy", and row 2 keeps
    // its x.
    kit::screen_fill({.top = -3, .left = 78, .bottom = 1, .right = 200}, 'y', 0x1F);
    EXPECT_EQ(w.text(0, 76, 4), "xxyy");
    EXPECT_EQ(w.text(2, 78, 2), "xx");
}

TEST(odd_arguments, paint_cells_stops_at_the_end_of_the_screen) {
    workspace w;
    kit::screen_fill({.top = 0, .left = 0, .bottom = 24, .right = 79}, 'k', 0x07);
    kit::set_screen_cursor(24, 70);
    // Only the ten cells from column 70 to 79 are left after the cursor, and only their attributes
    // change; the text stays 'k'.
    kit::paint_cells(0x4F, INT_MAX);
    EXPECT_EQ(w.attr(24, 69), 0x07);
    EXPECT_EQ(w.attr(24, 70), 0x4F);
    EXPECT_EQ(w.attr(24, 79), 0x4F);
    EXPECT_EQ(w.attr(0, 0), 0x07);  // nothing wraps round to the top
    EXPECT_EQ(w.text(24, 70, 10), std::string(10, 'k'));
    kit::set_screen_cursor(-5, 3);
    kit::paint_cells(0x30, 10);
    // A run started past the end of row 3 could spill into row 4, which is why the cell at 4,0 is
    // checked below.
    kit::set_screen_cursor(3, INT_MAX);
    kit::paint_cells(0x30, 10);
    EXPECT_EQ(w.attr(0, 3), 0x07);
    EXPECT_EQ(w.attr(4, 0), 0x07);
}

TEST(odd_arguments, window_partly_off_the_screen_keeps_working) {
    session s([] {
        kit::screen_fill({.top = 0, .left = 0, .bottom = 24, .right = 79}, 0xB1, 0x13);
        kit::open_window({.top = 0,
                          .left = 0,
                          .bottom = 4,
                          .right = 9,
                          .border = kit::border_single,
                          .border_attr = 0x70,
                          .text_attr = 0x71});
        kit::window_shadow(0x08);
        // Three steps up and left take the window from rows 0 to 4, columns 0 to 9, to rows -3 to
        // 1, columns -3 to 6. On the screen remain part of the last interior row, in row 0, and
        // part of the bottom border, in row 1.
        for (int i = 0; i < 3; ++i) {
            kit::window_move(kit::move_up);
            kit::window_move(kit::move_left);
        }
        // Rows 0-2 and columns 0-7 of the interior are what is off the screen now.
        kit::window_print(2, 0, 0x71, "abcdefgh");
        kit::window_cursor(1, 0);
        // The interior is 3 rows of 8 columns, so ten digits are wider than a row, and three line
        // feeds from row 1 go past the last row and force a scroll.
        kit::window_printf("%s", "0123456789\n\n\nscrolled");
        kit::window_fill({.top = 0, .left = 0, .bottom = 2, .right = 7}, '#', 0x72);
        kit::window_title("a long title", kit::title_right, 0x74);
        kit::window_clear(0x71);
        kit::window_print(2, 3, 0x71, "seen");
        // Holds the program here so that the test can read the window before the error box is
        // drawn.
        kit::wait_key();
        kit::error_box("Off");  // the cursor is off the screen: the box still shows
        kit::close_window();
        kit::wait_key();
        return 0;
    });
    // Interior column 0 is at screen column -2, so "seen", printed at interior column 3, starts at
    // screen column 1. The right border follows at column 6.
    EXPECT_EQ(s.text(0, 0, 7), " seen \xB3") << s.dump();
    EXPECT_EQ(s.text(1, 0, 7), "\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(s.attr(0, 7), 0x08);  // shadow to the right, from the window's second row
    EXPECT_EQ(s.attr(2, 0), 0x08);  // and below
    EXPECT_EQ(s.attr(3, 0), 0x13);
    s.press(kit::keys::enter);
    EXPECT_NE(s.row_text(3).find(" Off "), std::string::npos) << s.dump();
    s.press(kit::keys::enter);
    // The second Enter dismissed the box and the window was closed after it. The background
    // attribute everywhere shows that the box, the window and its shadow were all taken away.
    EXPECT_TRUE(s.rect_has_attr(0, 0, 24, 79, 0x13)) << s.dump();
}

TEST(odd_arguments, window_without_an_interior_refuses_positions_and_draws_no_text) {
    struct call_case {
        const char* name;
        void (*call)();
        int status;
    };
    // Calls that take a position must refuse even 0,0, because there is no interior cell. The
    // others take no position, so they report success and draw nothing.
    const call_case cases[] = {
        {"print", [] { kit::window_print(0, 0, 0x4F, "x"); }, kit::status_outside_window},
        {"cursor", [] { kit::window_cursor(0, 0); }, kit::status_outside_window},
        {"fill",
         [] { kit::window_fill({.top = 0, .left = 0, .bottom = 0, .right = 0}, 'x', 0x4F); },
         kit::status_outside_window},
        {"printf", [] { kit::window_printf("xyz\tq\n"); }, kit::status_ok},
        {"clear", [] { kit::window_clear(0x4F); }, kit::status_ok},
        {"title", [] { kit::window_title("x", kit::title_centre, 0x4F); }, kit::status_ok},
    };
    for (const call_case& c : cases) {
        workspace w;
        // Rows 3 to 4 and columns 3 to 4 hold just the four corners of the border, which must be
        // intact after each call.
        kit::open_window(single_window({.top = 3, .left = 3, .bottom = 4, .right = 4}));
        c.call();
        EXPECT_EQ(kit::kit_status(), c.status) << c.name;
        EXPECT_EQ(w.text(3, 3, 2), "\xDA\xBF") << c.name;
        EXPECT_EQ(w.text(4, 3, 2), "\xC0\xD9") << c.name;
        EXPECT_EQ(w.attr(3, 3), 0x70) << c.name;
        EXPECT_EQ(w.text(3, 5, 1), " ") << c.name;
    }
}

TEST(odd_arguments, positions_far_outside_the_interior_are_refused) {
    workspace w;
    kit::window_handle handle =
        kit::open_window(single_window({.top = 5, .left = 5, .bottom = 10, .right = 20}));
    // The interior is 4 rows by 14 columns, so 4,0 and 0,14 are the first positions past its end;
    // the others are negative or at the limits of int.
    const int positions[][2] = {{-1, 0}, {0, -1}, {INT_MIN, 0}, {0, INT_MIN},
                                {4, 0},  {0, 14}, {INT_MAX, 0}, {0, INT_MAX}};
    for (const auto& at : positions) {
        kit::window_print(at[0], at[1], 0x4F, "x");
        EXPECT_EQ(kit::kit_status(), kit::status_outside_window) << at[0] << "," << at[1];
        kit::window_print_to(handle, at[0], at[1], 0x4F, "x");
        EXPECT_EQ(kit::kit_status(), kit::status_outside_window) << at[0] << "," << at[1];
        kit::window_fill({.top = at[0], .left = at[1], .bottom = 0, .right = 0}, 'x', 0x4F);
        EXPECT_EQ(kit::kit_status(), kit::status_outside_window) << at[0] << "," << at[1];
    }
    // 3,13 is the last interior cell, row 9, column 19 of the screen. One z fits there, the rest
    // is cut off and the status says so; the border beside it is untouched.
    kit::window_print(3, 13, 0x4F, std::string(5000, 'z').c_str());
    EXPECT_EQ(kit::kit_status(), kit::status_text_too_long);
    EXPECT_EQ(w.text(9, 18, 4), " z\xB3 ");
    // Every write tried in this test uses 0x4F, so that attribute in any cell but the one z would
    // betray a write that should have been refused.
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            if (row == 9 && col == 19) continue;
            EXPECT_NE(w.attr(row, col), 0x4F) << row << "," << col;
        }
    }
}

TEST(odd_arguments, error_box_with_an_empty_or_the_widest_message) {
    struct box_case {
        int length, cursor_col;
        int left;
    };
    // The box is 4 columns wider than its message. An empty one at cursor column 79 is moved left
    // to columns 76 to 79, and 76 characters fill all 80 columns wherever the cursor is.
    const box_case cases[] = {{0, 79, 76}, {0, 0, 0}, {76, 0, 0}, {76, 40, 0}};
    for (const box_case& c : cases) {
        session s([&] {
            kit::set_screen_cursor(3, c.cursor_col);
            kit::error_box(std::string(std::size_t(c.length), 'm').c_str());
            return 0;
        });
        // With the cursor in row 3 the box takes rows 5 to 7, so its top left and bottom right
        // corners are enough to prove its size and place.
        EXPECT_EQ(s.text(5, c.left, 1), "\xDA") << c.length << " " << c.cursor_col << s.dump();
        EXPECT_EQ(s.text(7, c.left + c.length + 3, 1), "\xD9") << c.length << s.dump();
        s.press(kit::keys::enter);
        ASSERT_TRUE(s.finished());
    }
}

}  // namespace
