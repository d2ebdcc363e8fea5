/*
 * Checks the list picker: layout in columns, movement of the bar, scrolling, letter jumps, mouse
 * clicks, refusals and key handlers that disturb the windows. pick_program and mouse_program wrap
 * a call of pick_list in a function that a harness::session runs, while the test presses keys and
 * reads the screen. What the call gave lands in a list_outcome that both sides share by reference,
 * so it is declared before the session. Most positions are written as plain screen coordinates and
 * follow from the boxes defined near the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "window_records.h"

namespace {

using harness::key_for;
using kit_test::single_window;
namespace keys = kit::keys;

// Frame and text share one attribute here, so a window is recognised by its corner characters and
// the bar by its attribute.
constexpr kit::attribute frame_attr = 0x70;
constexpr kit::attribute text_attr = 0x70;
constexpr kit::attribute bar_attr = 0x07;

// The default interior is four rows of 20 cells, enough for more than one column of short entries.
// A right of -1 asks for a window fitted to the longest entry.
struct list_box {
    int top = 2, left = 10, bottom = 7, right = 31;
    int border = kit::border_single;
};

// What the program thread saw: the result, the status, and the list window's geometry when
// the open function ran.
struct list_outcome {
    // The starting values cannot be confused with a picked index, and opened stays false when the
    // call is refused before a window exists.
    int result = -2;
    int status = -2;
    bool opened = false;
    kit::window_geometry open_geometry{};
    kit::window_handle active_after = -1;
};

std::function<int()> pick_program(std::vector<std::string> items, list_box box, int first,
                                  list_outcome& out) {
    // The function owns the strings, because the session runs it after the caller's vector may be
    // gone; out is a reference and has to stay alive.
    return [items = std::move(items), box, first, &out] {
        // The pointers are collected at the time of the call and point into the items held by the
        // function, so they remain valid until pick_list returns.
        std::vector<const char*> strings;
        for (const std::string& item : items)
            strings.push_back(item.c_str());
        // The null pointer ends the list; there is no count. An empty vector becomes an array
        // holding nothing but this terminator.
        strings.push_back(nullptr);
        out.result = kit::pick_list({.window = {.top = box.top,
                                                .left = box.left,
                                                .bottom = box.bottom,
                                                .right = box.right,
                                                .border = box.border,
                                                .border_attr = frame_attr,
                                                .text_attr = text_attr},
                                     .bar_attr = bar_attr,
                                     .strings = strings.data(),
                                     .first = first,
                                     .open = [&] {
                                         // Runs while the list's window is the active one, so the
                                         // geometry recorded is that of the list.
                                         out.opened = true;
                                         out.open_geometry = kit::active_window_geometry();
                                     }});
        out.status = kit::kit_status();
        // Taken after the list has returned, to show which window is active then; 0 stands for
        // none.
        out.active_after = kit::active_window();
        return 0;
    };
}

// Each text is eight characters for numbers up to 9999, which exactly fills the single-column box,
// and order by number is easy to read from the screen.
std::vector<std::string> numbered_items(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "item%04d", i);
        items.push_back(text);
    }
    return items;
}

// A one-column box: interior rows 3-6 (four rows), columns 11-18 (eight cells).
constexpr list_box single_column{2, 10, 7, 19, kit::border_single};

// The entry under the bar in a one-column list, read from the screen.
std::string bar_text(const harness::session& s, const list_box& box) {
    // The first cell of a row decides whether the bar is there. The text comes back as eight
    // cells, so shorter entries carry trailing blanks and the expected strings must too.
    for (int row = box.top + 1; row < box.bottom; ++row) {
        if (s.attr(row, box.left + 1) == bar_attr) return s.text(row, box.left + 1, 8);
    }
    return "(no bar)";
}

TEST(pick_list, enter_returns_the_entry_under_the_bar) {
    list_outcome out;
    // The list starts at index 1, so a single Down reaches index 2; indices count from 0.
    harness::session s(pick_program({"one", "two", "three"}, single_column, 1, out));
    // The open function has already run while the list is still waiting for its first key.
    EXPECT_TRUE(out.opened);
    EXPECT_EQ(out.open_geometry.top, 2);
    EXPECT_EQ(out.open_geometry.left, 10);
    s.press(keys::down);
    s.press(keys::enter);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, 2);
    EXPECT_EQ(out.status, kit::status_ok);
    EXPECT_EQ(out.active_after, 0) << "the window is closed";
}

TEST(pick_list, escape_returns_minus_one_with_status_1) {
    list_outcome out;
    harness::session s(pick_program({"one", "two"}, {}, 0, out));
    EXPECT_EQ(s.cell(2, 10).ch, 0xDA);
    s.press(keys::escape);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, -1);
    EXPECT_EQ(out.status, kit::status_escape);
    EXPECT_EQ(out.active_after, 0) << "the window is closed";
}

// Interior 20 cells wide, longest entry 7: cells of 7 plus 2 blanks, so two columns fit
// (7 + 2 + 7 = 16 <= 20 < 25), entries running across each row.
TEST(pick_list, lays_entries_out_in_as_many_columns_as_fit) {
    list_outcome out;
    harness::session s(
        pick_program({"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta"}, {}, 0, out));
    EXPECT_EQ(s.text(3, 11, 20), "alpha    beta       ");
    EXPECT_EQ(s.text(4, 11, 20), "gamma    delta      ");
    EXPECT_EQ(s.text(5, 11, 20), "epsilon  zeta       ");
    EXPECT_EQ(s.text(6, 11, 20), "eta                 ");
    EXPECT_TRUE(s.rect_has_attr(3, 11, 3, 17, bar_attr)) << "the bar covers a whole cell";
    // The two blanks after the cell, columns 18 and 19, belong to the gap and keep the text
    // attribute.
    EXPECT_TRUE(s.rect_has_attr(3, 18, 3, 30, text_attr));
    EXPECT_TRUE(s.rect_has_attr(4, 11, 6, 30, text_attr));
    s.press(keys::right);
    // The second column starts at 11 + 7 + 2 = 20 and is seven cells wide, so the bar covers 20 to
    // 26 even on "beta".
    EXPECT_TRUE(s.rect_has_attr(3, 20, 3, 26, bar_attr));
    s.press(keys::down);
    EXPECT_TRUE(s.rect_has_attr(4, 20, 4, 26, bar_attr));
    s.press(keys::down);
    s.press(keys::down);  // no entry below "zeta": the last row is reached at "eta"
    EXPECT_TRUE(s.rect_has_attr(6, 11, 6, 17, bar_attr));
    // Left goes back by one entry, across the row's edge: from "eta" (6) to "zeta" (5), at the end
    // of the row above. Up then goes back by two entries to "delta" (3), the index returned.
    s.press(keys::left);
    EXPECT_TRUE(s.rect_has_attr(5, 20, 5, 26, bar_attr));
    s.press(keys::up);
    s.press(keys::enter);
    EXPECT_EQ(out.result, 3);
}

TEST(pick_list, minus_one_right_makes_the_window_as_wide_as_the_longest_entry) {
    list_outcome out;
    list_box box{2, 10, 7, -1, kit::border_single};
    harness::session s(pick_program({"ab", "abcdef", "abc"}, box, 0, out));
    EXPECT_EQ(s.cell(2, 10).ch, 0xDA);
    // The longest entry has six characters, so the right frame stands at 10 + 6 + 1 = 17 and the
    // geometry reports six interior columns.
    EXPECT_EQ(s.cell(2, 17).ch, 0xBF) << s.dump();
    EXPECT_EQ(s.cell(7, 17).ch, 0xD9);
    EXPECT_EQ(s.text(3, 11, 6), "ab    ");
    EXPECT_EQ(s.text(4, 11, 6), "abcdef");
    EXPECT_EQ(out.open_geometry.cols, 6);
}

TEST(pick_list, refuses_with_status_8_when_the_longest_entry_does_not_fit) {
    list_outcome out;
    // The second entry has 20 characters and the interior eight cells. The check comes before the
    // window is drawn, so neither the open function nor a key is needed.
    const std::vector<std::string> items{"short", "much too long for it"};
    harness::session s(pick_program(items, single_column, 0, out));
    ASSERT_TRUE(s.finished()) << "no key is read";
    EXPECT_EQ(out.result, -1);
    EXPECT_EQ(out.status, kit::status_text_too_long);
    EXPECT_FALSE(out.opened);
    EXPECT_NE(s.cell(2, 10).ch, 0xDA) << "no window was drawn";
}

TEST(pick_list, a_fitted_window_too_wide_for_the_screen_is_refused) {
    list_outcome out;
    // Fitted to 75 characters, the right frame would stand at 10 + 75 + 1 = 86, past the edge of
    // an 80-column screen; the refusal is the same as for a text that is too long.
    harness::session s(pick_program({std::string(75, 'x')}, {2, 10, 7, -1}, 0, out));
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, -1);
    EXPECT_EQ(out.status, kit::status_text_too_long);
}

TEST(pick_list, an_empty_list_is_refused) {
    list_outcome out;
    harness::session s(pick_program({}, {}, 0, out));
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, -1);
    // Any status other than success will do; the exact one is left open on purpose of this check.
    EXPECT_NE(out.status, kit::status_ok);
    EXPECT_FALSE(out.opened);
}

// The expected text is padded to eight cells, as bar_text returns it.
struct jump_case {
    char letter;
    const char* bar_after;
};

TEST(pick_list, a_letter_moves_to_the_next_entry_starting_with_it) {
    list_outcome out;
    harness::session s(
        pick_program({"apple", "banana", "avocado", "Apricot"}, single_column, 0, out));
    // Each step starts from where the one before left the bar, so the order matters: 0, then 2, 3,
    // 0, 1, 1 and 1. The search begins after the current entry and reaches the current one last.
    const jump_case steps[] = {
        {'a', "avocado "},                     // the next one after the current entry
        {'a', "Apricot "},                     // case is ignored
        {'A', "apple   "},                     // wraps to the start
        {'b', "banana  "}, {'b', "banana  "},  // the only match is the current entry
        {'z', "banana  "},                     // no match leaves the bar
    };
    for (const jump_case& step : steps) {
        s.press(key_for(step.letter));
        EXPECT_EQ(bar_text(s, single_column), step.bar_after) << "after " << step.letter;
    }
    s.press(keys::enter);
    EXPECT_EQ(out.result, 1);
}

// One key, the entry under the bar afterwards, and the entry in the top row, which shows how far
// the list has scrolled.
struct move_case {
    kit::key_code key;
    const char* bar_after;
    const char* first_row_after;
};

// 30 entries, four rows shown, one column: the list scrolls to keep the bar in view, a page
// moves the bar and the shown rows by four.
TEST(pick_list, home_end_and_pages_move_and_scroll_the_list) {
    list_outcome out;
    harness::session s(pick_program(numbered_items(30), single_column, 0, out));
    // Paging keeps the bar's place in the window: from bar 29 with top row 26, a page up gives 25
    // and 22. At either end the keys change nothing, and Up from the top row scrolls by a single
    // entry, as from 8 to 7.
    const move_case steps[] = {
        {keys::page_down, "item0004", "item0004"}, {keys::page_down, "item0008", "item0008"},
        {keys::up, "item0007", "item0007"},        {keys::page_up, "item0003", "item0003"},
        {keys::end, "item0029", "item0026"},       {keys::page_down, "item0029", "item0026"},
        {keys::page_up, "item0025", "item0022"},   {keys::home, "item0000", "item0000"},
        {keys::page_up, "item0000", "item0000"},   {keys::up, "item0000", "item0000"},
        {keys::left, "item0000", "item0000"},
    };
    for (const move_case& step : steps) {
        s.press(step.key);
        EXPECT_EQ(bar_text(s, single_column), step.bar_after) << "key " << std::hex << step.key;
        EXPECT_EQ(s.text(3, 11, 8), step.first_row_after) << "key " << std::hex << step.key;
    }
    // The steps leave the bar on entry 0. Three Downs reach the bottom row without scrolling, the
    // other two scroll by one each, so the top row shows entry 2 and the bar is on 5.
    for (int i = 0; i < 5; ++i)
        s.press(keys::down);
    EXPECT_EQ(s.text(3, 11, 8), "item0002") << "scrolled by one row at a time";
    EXPECT_EQ(s.text(6, 11, 8), "item0005");
    s.press(keys::enter);
    EXPECT_EQ(out.result, 5);
}

TEST(pick_list, the_first_index_is_clamped_and_shown) {
    struct first_case {
        int first;
        int chosen;
        const char* top_row;
    };
    // An index below 0 becomes 0 and one past the end becomes 29. Entry 12 is shown in the top
    // row, but 29 is not: the last four entries fill the window, so the top row is 30 - 4 = 26.
    const first_case cases[] = {{-5, 0, "item0000"}, {12, 12, "item0012"}, {99, 29, "item0026"}};
    for (const first_case& c : cases) {
        list_outcome out;
        harness::session s(pick_program(numbered_items(30), single_column, c.first, out));
        EXPECT_EQ(s.text(3, 11, 8), c.top_row) << "first " << c.first;
        s.press(keys::enter);
        EXPECT_EQ(out.result, c.chosen) << "first " << c.first;
    }
}

TEST(pick_list, lists_of_one_entry_and_of_thousands) {
    {
        list_outcome out;
        harness::session s(pick_program({"only"}, single_column, 0, out));
        // With one entry there is nowhere to go, and no entry starts with x, so the bar is still
        // on 0 when Enter arrives.
        s.press({keys::down, keys::right, keys::end, keys::page_down, key_for('x'), keys::enter});
        EXPECT_EQ(out.result, 0);
    }
    list_outcome out;
    harness::session s(pick_program(numbered_items(5000), single_column, 0, out));
    s.press(keys::end);
    EXPECT_EQ(s.text(6, 11, 8), "item4999");
    // End puts the bar on 4999; a page up takes it four entries back, to 4995.
    s.press({keys::page_up, keys::enter});
    EXPECT_EQ(out.result, 4995);
}

std::function<int()> mouse_program(list_outcome& out, int mouse_mode) {
    return [&out, mouse_mode] {
        // The mouse is started and its mode set inside the program, before the list begins to wait
        // for input.
        kit::mouse_start();
        kit::mouse_key_emulation(mouse_mode);
        std::vector<std::string> items{"alpha", "beta", "gamma", "delta", "epsilon"};
        std::vector<const char*> strings;
        for (const std::string& item : items)
            strings.push_back(item.c_str());
        strings.push_back(nullptr);
        // The same box as the default list_box, written out. With "epsilon" as the longest entry
        // it holds two columns, starting at 11 and 20. No first index is given, and the bar starts
        // on entry 0.
        out.result = kit::pick_list({.window = {.top = 2,
                                                .left = 10,
                                                .bottom = 7,
                                                .right = 31,
                                                .border = kit::border_single,
                                                .border_attr = frame_attr,
                                                .text_attr = text_attr},
                                     .bar_attr = bar_attr,
                                     .strings = strings.data()});
        out.status = kit::kit_status();
        return 0;
    };
}

// Sets the position and the left button; the remaining fields keep their defaults.
platform::mouse_report left_click(int row, int col) {
    platform::mouse_report report;
    report.row = row;
    report.col = col;
    report.left_pressed = true;
    return report;
}

// Point-and-shoot (mouse mode bit 1), with and without the mouse's arrow keys (bit 0).
TEST(pick_list, clicking_an_entry_chooses_it) {
    for (int mode : {2, 3}) {
        list_outcome out;
        harness::session s(mouse_program(out, mode), {.mouse_present = true});
        // Row 4 is the second interior row and column 22 lies in the second column, 20 to 26, so
        // the index is 1 * 2 + 1 = 3. One click both picks the entry and ends the list.
        s.mouse(left_click(4, 22));  // "delta": second row, second column
        ASSERT_TRUE(s.finished()) << "mode " << mode << "\n" << s.dump();
        EXPECT_EQ(out.result, 3) << "mode " << mode;
        EXPECT_EQ(out.status, kit::status_ok);
    }
}

TEST(pick_list, without_point_and_shoot_a_click_is_enter_on_the_bar) {
    list_outcome out;
    harness::session s(mouse_program(out, 1), {.mouse_present = true});
    s.press(keys::right);
    // The click is on "epsilon", index 4, yet the result is 1: the position is ignored and the bar
    // stays on "beta", where Right had put it.
    s.mouse(left_click(5, 11));
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, 1);
}

TEST(pick_list, clicks_beside_the_entries_are_ignored) {
    list_outcome out;
    harness::session s(mouse_program(out, 2), {.mouse_present = true});
    s.mouse(left_click(3, 18));   // the gap between the columns
    s.mouse(left_click(5, 22));   // below "delta", where no entry is
    s.mouse(left_click(20, 60));  // outside the window
    EXPECT_FALSE(s.finished());
    s.press(keys::enter);
    // Entry 0 is still chosen, so the three clicks neither ended the list nor moved the bar.
    EXPECT_EQ(out.result, 0);
}

// Key handlers run inside the list's key wait. One that raises another window leaves the
// list to go on in its own window, on top again; one that closes the list's window ends the
// list without closing any other window in its place.
TEST(pick_list, goes_on_in_its_own_window_whatever_a_key_handler_did) {
    list_outcome out;
    // Declared outside the program because the test compares them after the list has ended.
    kit::window_handle below = 0, other = 0;
    harness::session s([&] {
        below =
            kit::open_window(single_window({.top = 0, .left = 0, .bottom = 12, .right = 40}, 0x1F));
        other =
            kit::open_window(single_window({.top = 4, .left = 12, .bottom = 9, .right = 30}, 0x4F));
        // Raising the lower window here means that the other one comes to the top later through
        // the F3 handler, not through the order of opening.
        kit::activate_window(below);
        kit::set_on_key(
            keys::function_key(3), [&] { kit::activate_window(other); }, 0);
        // Closes whichever window is active, which is the list's own while the list is on top.
        kit::set_on_key(
            keys::function_key(4), [] { kit::close_window(); }, 0);
        // Builds the list program and runs it at once, inside this one, so that the windows and
        // handlers are set up before the list opens.
        return pick_program({"one", "two", "three"}, single_column, 0, out)();
    });
    s.press({keys::function_key(3), keys::down});
    // Down came after the other window had been raised, and still moved the bar of the list from
    // "one" to "two".
    EXPECT_EQ(bar_text(s, single_column), "two     ") << s.dump();
    EXPECT_EQ(s.cell(2, 10).ch, 0xDA) << "the list is on top again";
    EXPECT_EQ(kit::active_window_geometry().top, single_column.top);
    // The handler consumes its key; the list sees its window gone at the next key.
    s.press({keys::function_key(4), keys::enter});
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, -1);
    EXPECT_EQ(out.status, kit::status_no_such_window);
    // F3 had raised this window above the lower one, so it is the next on top when the list's
    // window goes. Closing one window too many would leave a different handle here.
    EXPECT_EQ(out.active_after, other) << "the windows below the list are still open";
    EXPECT_EQ(s.cell(4, 12).ch, 0xDA);
    EXPECT_EQ(s.cell(0, 0).ch, 0xDA);
}

}  // namespace
