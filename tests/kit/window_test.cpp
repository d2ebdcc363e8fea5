/*
 * Exercises overlapping text windows on a screen of 25 rows and 80 columns. Each session runs a
 * small program given as a lambda; the program stops at wait_key, the test reads characters and
 * attributes from the screen, and press(enter) lets it go on to its next stop. Window calls take
 * coordinates inside the border, while a session's text, attr and cell queries take screen ones,
 * so a bordered window opened at (top, left) has its interior (0, 0) at (top + 1, left + 1).
 * Variables captured by reference bring handles and statuses out of the program.
 */
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "window_records.h"

namespace {

using harness::session;
using kit::keys::enter;
using kit_test::single_window;

// A background pattern that makes every cell distinguishable.
void patterned_background() {
    // The character depends on row + col and the attribute on col, so an image put back one row or
    // one column off shows different characters. Cell (5, 10) gets 'a' + 15 = 'p' with 0x10 + 3 =
    // 0x13.
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col)
            kit::screen_fill({.top = row, .left = col, .bottom = row, .right = col},
                             std::uint8_t('a' + (row + col) % 26),
                             kit::attribute(0x10 + (col % 7)));
    }
}

platform::screen_frame snapshot(session& s) {
    return s.terminal().last_frame();
}

TEST(window, close_restores_exactly_what_was_under) {
    session s([] {
        patterned_background();
        kit::wait_key();
        kit::open_window({.top = 5,
                          .left = 10,
                          .bottom = 12,
                          .right = 40,
                          .border = kit::border_double,
                          .border_attr = 0x1F,
                          .text_attr = 0x1E});
        kit::window_print(0, 0, 0x1E, "inside");
        kit::wait_key();
        kit::close_window();
        kit::wait_key();
        return 0;
    });
    platform::screen_frame before = snapshot(s);
    s.press(enter);
    EXPECT_EQ(s.text(5, 10, 3), "\xC9\xCD\xCD") << s.dump();
    EXPECT_EQ(s.text(6, 11, 6), "inside");
    EXPECT_EQ(s.text(12, 40, 1), "\xBC");
    s.press(enter);
    EXPECT_EQ(snapshot(s).cells, before.cells) << s.dump();
}

TEST(window, border_types_draw_their_corners) {
    struct border_case {
        int border;
        std::string top;  // top-left corner, a top line cell, top-right corner
        std::string side;
        std::string bottom;
    };
    // In the two mixed types the first word names the horizontal lines and the second the vertical
    // ones: single_double draws \xC4 across and \xBA down.
    const border_case cases[] = {
        {kit::border_single, "\xDA\xC4\xBF", "\xB3", "\xC0\xC4\xD9"},
        {kit::border_double, "\xC9\xCD\xBB", "\xBA", "\xC8\xCD\xBC"},
        {kit::border_single_double, "\xD6\xC4\xB7", "\xBA", "\xD3\xC4\xBD"},
        {kit::border_double_single, "\xD5\xCD\xB8", "\xB3", "\xD4\xCD\xBE"},
    };
    for (const border_case& c : cases) {
        session s([&] {
            kit::open_window({.top = 2,
                              .left = 2,
                              .bottom = 4,
                              .right = 4,
                              .border = c.border,
                              .border_attr = 0x70,
                              .text_attr = 0x70});
            kit::wait_key();
            return 0;
        });
        EXPECT_EQ(s.text(2, 2, 3), c.top) << "border " << c.border;
        EXPECT_EQ(s.text(3, 2, 1), c.side) << "border " << c.border;
        EXPECT_EQ(s.text(3, 4, 1), c.side) << "border " << c.border;
        EXPECT_EQ(s.text(4, 2, 3), c.bottom) << "border " << c.border;
    }
}

TEST(window, bad_arguments_are_refused_with_their_status) {
    struct refusal {
        int top, left, bottom, right, border;
        int status;
    };
    // Two border values out of range, then rectangles with one row, with one column and with top
    // below bottom, and last one whose row 26 lies past the screen's last row, 24.
    const refusal cases[] = {
        {2, 2, 6, 6, 6, kit::status_bad_border},
        {2, 2, 6, 6, -1, kit::status_bad_border},
        {2, 2, 2, 6, kit::border_single,
         kit::status_outside_window},  // one row: no room for a border
        {2, 2, 6, 2, kit::border_double, kit::status_outside_window},
        {6, 2, 2, 6, kit::border_none, kit::status_outside_window},
        {20, 70, 26, 79, kit::border_single, kit::status_outside_window},
    };
    for (const refusal& c : cases) {
        // Starts at a value other than the 0 expected below, so that 0 must have come from the
        // refused call.
        kit::window_handle handle = -1;
        int status = 0;
        session s([&] {
            handle = kit::open_window({.top = c.top,
                                       .left = c.left,
                                       .bottom = c.bottom,
                                       .right = c.right,
                                       .border = c.border,
                                       .border_attr = 0x70,
                                       .text_attr = 0x70});
            status = kit::kit_status();
            kit::wait_key();
            return 0;
        });
        EXPECT_EQ(handle, 0);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(s.text(c.top, c.left, 1), " ");
    }
}

TEST(window, positions_outside_the_interior_draw_nothing) {
    int outside_status = 0, cut_status = 0, cursor_status = 0;
    session s([&] {
        kit::open_window({.top = 3,
                          .left = 3,
                          .bottom = 6,
                          .right = 12,
                          .border = kit::border_single,
                          .border_attr = 0x70,
                          .text_attr = 0x71});
        kit::window_print(2, 0, 0x71, "x");  // the interior has rows 0-1 only
        outside_status = kit::kit_status();
        kit::window_print(0, 4, 0x72, "abcdefghij");  // interior is 8 wide
        cut_status = kit::kit_status();
        kit::window_cursor(0, 8);
        cursor_status = kit::kit_status();
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(outside_status, kit::status_outside_window);
    EXPECT_EQ(cut_status, kit::status_text_too_long);
    EXPECT_EQ(cursor_status, kit::status_outside_window);
    // Interior column 4 is screen column 8, so columns 8 to 11 hold abcd and column 12 still holds
    // the border. Text that is too long is cut and drawn and sets a status, while a start outside
    // the interior draws nothing.
    EXPECT_EQ(s.text(4, 8, 5), "abcd\xB3") << s.dump();
    EXPECT_EQ(s.attr(4, 11), 0x72);
    EXPECT_EQ(s.attr(4, 12), 0x70);
    EXPECT_EQ(s.text(6, 4, 1), "\xC4");
}

TEST(window, activate_brings_a_covered_window_to_the_top) {
    kit::window_handle first = 0, second = 0;
    session s([&] {
        first =
            kit::open_window(single_window({.top = 2, .left = 2, .bottom = 8, .right = 20}, 0x1F));
        kit::window_print(3, 5, 0x1F, "first");
        second =
            kit::open_window(single_window({.top = 4, .left = 6, .bottom = 10, .right = 30}, 0x2F));
        kit::wait_key();
        kit::activate_window(first);
        kit::wait_key();
        kit::close_window();  // closes `first`, which is on top now
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(s.attr(5, 10), 0x2F) << s.dump();  // `second` covers it
    s.press(enter);
    // Interior (3, 5) of the window at (2, 2) is screen (6, 8), a cell that `second` covered until
    // `first` was activated.
    EXPECT_EQ(s.text(6, 8, 5), "first") << s.dump();
    EXPECT_EQ(s.text(8, 2, 1), "\xC0");
    EXPECT_EQ(s.text(10, 6, 1), "\xC0");  // `second` still drawn where `first` does not cover it
    s.press(enter);
    EXPECT_EQ(s.attr(5, 10), 0x2F);
    EXPECT_EQ(s.text(2, 2, 1), " ");
}

TEST(window, activate_unknown_handle_sets_status_3) {
    int status = 0;
    session s([&] {
        kit::open_window(single_window({.top = 2, .left = 2, .bottom = 8, .right = 20}, 0x1F));
        kit::activate_window(99);
        status = kit::kit_status();
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(status, kit::status_no_such_window);
}

TEST(window, print_to_a_covered_window_appears_when_uncovered) {
    session s([&] {
        kit::window_handle under =
            kit::open_window(single_window({.top = 2, .left = 2, .bottom = 8, .right = 30}, 0x30));
        kit::open_window(single_window({.top = 3, .left = 3, .bottom = 7, .right = 20}));
        // Starts at screen (4, 4), and its 18 characters reach column 21. The covering window ends
        // with its border in column 20, so the last ! alone can be seen beside it.
        kit::window_print_to(under, 1, 1, 0x3E, "hidden text here!!");
        kit::wait_key();
        kit::close_window();
        kit::wait_key();
        return 0;
    });
    // Only the part outside the covering window shows while it is open.
    EXPECT_EQ(s.text(4, 4, 5), "     ") << s.dump();
    EXPECT_EQ(s.text(4, 20, 2), "\xB3!");
    s.press(enter);
    EXPECT_EQ(s.text(4, 4, 18), "hidden text here!!") << s.dump();
    EXPECT_EQ(s.attr(4, 4), 0x3E);
}

TEST(window, shadow_darkens_exactly_its_cells_and_keeps_blink) {
    session s([&] {
        kit::screen_fill({.top = 0, .left = 0, .bottom = 24, .right = 79}, 0xB1, 0x13);
        kit::screen_fill({.top = 10, .left = 30, .bottom = 10, .right = 30}, 0xB1,
                         0x93);  // a blinking cell under the shadow
        kit::open_window(single_window({.top = 5, .left = 20, .bottom = 9, .right = 29}));
        kit::window_shadow(0x08);
        kit::wait_key();
        return 0;
    });
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            bool in_window = row >= 5 && row <= 9 && col >= 20 && col <= 29;
            // The shadow is two columns wide on the right, starting one row below the window's
            // top, and one row high underneath, starting two columns in from its left. The bands
            // share (10, 30) and (10, 31), which makes 18 cells in all.
            bool right_band = (col == 30 || col == 31) && row >= 6 && row <= 10;
            bool bottom_band = row == 10 && col >= 22 && col <= 31;
            if (in_window) continue;
            std::uint8_t expected = (right_band || bottom_band) ? 0x08 : 0x13;
            // Bit 7 of an attribute is blink: of 0x93 that bit stays and the low seven become
            // 0x08, giving 0x88.
            if (row == 10 && col == 30) expected = 0x88;
            EXPECT_EQ(s.attr(row, col), expected) << row << "," << col << s.dump();
            EXPECT_EQ(s.cell(row, col).ch, 0xB1) << row << "," << col;
        }
    }
}

TEST(window, move_carries_contents_and_shadow_and_restores_what_it_uncovers) {
    session s([&] {
        kit::screen_fill({.top = 0, .left = 0, .bottom = 24, .right = 79}, 0xB1, 0x13);
        kit::open_window(single_window({.top = 5, .left = 20, .bottom = 9, .right = 29}));
        kit::window_shadow(0x08);
        kit::window_print(0, 0, 0x70, "moved");
        // The two moves take the window from (5, 20)-(9, 29) to (6, 21)-(10, 30) and its shadow
        // with it: columns 31-32 in rows 7-11 and columns 23-32 in row 11.
        kit::window_move(kit::move_down);
        kit::window_move(kit::move_right);
        kit::wait_key();
        // The top stands on row 6, so 19 more moves down take it past row 24, the last one; after
        // 24 nothing of the window or its shadow may be left on the screen.
        for (int i = 0; i < 24; ++i)
            kit::window_move(kit::move_down);
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(s.text(7, 22, 5), "moved") << s.dump();
    EXPECT_EQ(s.text(6, 21, 1), "\xDA");
    EXPECT_EQ(s.attr(5, 20), 0x13);  // uncovered: background again
    EXPECT_EQ(s.cell(5, 20).ch, 0xB1);
    EXPECT_EQ(s.attr(11, 31), 0x08);  // shadow moved with it
    EXPECT_EQ(s.attr(11, 23), 0x08);
    EXPECT_EQ(s.attr(11, 22), 0x13);
    EXPECT_EQ(s.attr(6, 31), 0x13);  // the old shadow's first row is gone
    s.press(enter);
    EXPECT_TRUE(s.rect_has_attr(0, 0, 24, 79, 0x13)) << s.dump();  // slid off the bottom
}

TEST(window, titles_are_left_centred_or_right_and_cut) {
    session s([&] {
        kit::open_window(
            single_window({.top = 1, .left = 10, .bottom = 5, .right = 29}));  // 20 wide
        kit::window_title("L", kit::title_left, 0x74);
        kit::window_title("C", kit::title_centre, 0x74);
        kit::window_title("R", kit::title_right, 0x74);
        kit::open_window(
            single_window({.top = 10, .left = 10, .bottom = 12, .right = 15}));  // 6 wide
        kit::window_title("too long", kit::title_centre, 0x70);
        kit::wait_key();
        return 0;
    });
    const std::string line = "\xC4";
    // Left and right titles leave one line cell next to the corner. With 18 cells between the
    // corners, a centred single character comes after (18 - 1) / 2 = 8 of them, at screen column
    // 11 + 8 = 19.
    EXPECT_EQ(s.text(1, 10, 20), "\xDA" + line + "L" + std::string(6, '\xC4') + "C" +
                                     std::string(7, '\xC4') + "R" + line + "\xBF")
        << s.dump();
    EXPECT_EQ(s.attr(1, 12), 0x74);
    // Four cells lie between the corners, so the title is cut to "too " and fills them all.
    EXPECT_EQ(s.text(10, 10, 6), "\xDAtoo \xBF");
}

TEST(window, printf_handles_controls_wraps_and_scrolls) {
    session s([&] {
        kit::open_window({.top = 0,
                          .left = 0,
                          .bottom = 4,
                          .right = 11,
                          .border = kit::border_single,
                          .border_attr = 0x70,
                          .text_attr = 0x71});  // 3 rows of 10
        kit::window_attr(0x72);
        // The tab takes c to column 8, \r goes back so that * replaces a, \n starts the next row,
        // and \b steps back so that Q replaces z. The cursor ends at interior (1, 3), which is
        // screen (2, 4).
        kit::window_printf("ab\tc\r*\nxyz\bQ");
        kit::wait_key();
        // The first \n moves to the last row and the ten digits fill it; "wrap" needs a new row
        // and scrolls once, and the closing \n scrolls again.
        kit::window_printf("\n0123456789wrap\n");
        kit::wait_key();
        kit::set_tab_width(1);
        // The clear also puts the cursor back on the interior's first cell, as the a found at (1,
        // 1) shows; with a tab width of 1 the tab then moves from column 1 to column 2.
        kit::window_clear(0x70);
        kit::window_printf("a\tb");
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(s.text(1, 1, 10), "*b      c ") << s.dump();
    EXPECT_EQ(s.text(2, 1, 10), "xyQ       ");
    EXPECT_EQ(s.attr(1, 1), 0x72);
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_col(), 4);
    s.press(enter);
    // "wrap" pushed the window up twice; the new rows take the opening attribute.
    EXPECT_EQ(s.text(1, 1, 10), "0123456789") << s.dump();
    EXPECT_EQ(s.text(2, 1, 10), "wrap      ");
    EXPECT_EQ(s.text(3, 1, 10), "          ");
    EXPECT_EQ(s.attr(3, 5), 0x71);
    s.press(enter);
    EXPECT_EQ(s.text(1, 1, 3), "a b") << s.dump();
}

TEST(window, paint_cells_keeps_characters_and_moves_the_cursor) {
    session s([&] {
        kit::screen_print(3, 5, 0x13, "keep");
        kit::set_screen_cursor(3, 5);
        kit::paint_cells(0x4F, 3);
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(s.text(3, 5, 4), "keep");
    EXPECT_EQ(s.attr(3, 7), 0x4F);
    EXPECT_EQ(s.attr(3, 8), 0x13);
    EXPECT_EQ(s.cursor_col(), 8);
}

TEST(window, screen_print_writes_over_windows_and_becomes_their_image) {
    session s([&] {
        kit::open_window(single_window({.top = 2, .left = 2, .bottom = 6, .right = 20}, 0x30));
        // Columns 0 and 1 fall on the background and columns 2 to 10 on the window, whose left
        // border cell in this row becomes the d. The move to the right then uncovers column 2,
        // which is blank again.
        kit::screen_print(4, 0, 0x30, "--divider--");
        kit::window_move(kit::move_right);
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(s.text(4, 0, 3), "-- ") << s.dump();  // the part on the background stays
    EXPECT_EQ(s.text(4, 3, 9), "divider--");        // the part in the window moved with it
}

}  // namespace
