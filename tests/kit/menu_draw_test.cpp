// What menus look like: item texts, the selection bar and its width, hot characters, items
// that cannot be selected, and item texts the program rewrites.
#include <gtest/gtest.h>

#include "kit/keys.h"
#include "menu_test_tree.h"

namespace {

using namespace menu_test;
using harness::key_for;
namespace keys = kit::keys;

TEST(menu_drawing, bar_items_are_as_wide_as_their_texts_with_the_hot_character_highlighted) {
    tree_session t;
    harness::session& s = t.session;
    expect_cells(s, 0, 0, "  ", text_attr);
    expect_cells(s, 0, 2, "Files", bar_attr);  // under the bar: no highlight
    expect_cells(s, 0, 7, "    ", text_attr);
    expect_cells(s, 0, 11, "L", hot_attr);
    expect_cells(s, 0, 12, "abels", text_attr);
    expect_cells(s, 0, 22, "Q", hot_attr);
    expect_cells(s, 0, 23, "uit", text_attr);
    s.press(keys::right);
    expect_cells(s, 0, 2, "F", hot_attr);
    expect_cells(s, 0, 3, "iles", text_attr);
    expect_cells(s, 0, 11, "Labels", bar_attr);
    expect_cells(s, 0, 17, " ", text_attr);
}

TEST(menu_drawing, pull_down_items_bar_and_attributes) {
    tree_session t;
    harness::session& s = t.session;
    s.press(keys::down);
    expect_cells(s, 1, 1, "\xDA\xC4\xC4", files_border_attr);
    expect_cells(s, files_row, files_col, "Load              ", bar_attr);
    expect_cells(s, files_row, 20, "\xB3", files_border_attr);
    expect_cells(s, files_row + 1, files_col, "E", hot_attr);
    expect_cells(s, files_row + 1, files_col + 1, "rase             ", text_attr);
    // Not selectable: the whole item in its attribute, no hot character.
    expect_cells(s, files_row + 2, files_col, "Grey              ", files_grey_attr);
    expect_cells(s, files_row + 3, files_col, "Q", hot_attr);
    expect_cells(s, files_row + 3, files_col + 1, "uit menu         ", text_attr);
}

TEST(menu_drawing, bar_width_is_cut_to_the_interior) {
    struct width_case {
        int bar_width;
        int bar_cells;
    };
    // The interior of Files is 18 cells wide; width 0 is the text's width ("Load").
    const width_case cases[] = {{75, 18}, {18, 18}, {10, 10}, {0, 4}};
    for (const width_case& c : cases) {
        SCOPED_TRACE("bar width " + std::to_string(c.bar_width));
        tree_options options;
        options.files_bar_width = c.bar_width;
        tree_session t(options);
        harness::session& s = t.session;
        s.press(keys::down);
        expect_attrs(s, files_row, files_col, c.bar_cells, bar_attr);
        expect_attrs(s, files_row, files_col + c.bar_cells, 18 - c.bar_cells, text_attr);
        expect_cells(s, files_row, 20, "\xB3", files_border_attr);
        s.press(keys::down);
        expect_cells(s, files_row, files_col, "L", hot_attr);
        expect_attrs(s, files_row, files_col + 1, 17, text_attr);
    }
}

TEST(menu_drawing, text_position_places_the_text_inside_the_bar) {
    tree_options options;
    options.files_text_position = 2;
    options.files_bar_width = 10;
    tree_session t(options);
    harness::session& s = t.session;
    s.press(keys::down);
    expect_cells(s, files_row, files_col, "  Load    ", bar_attr);
    expect_cells(s, files_row, files_col + 10, "        ", text_attr);
    expect_cells(s, files_row + 1, files_col, "  ", text_attr);
    expect_cells(s, files_row + 1, files_col + 2, "E", hot_attr);
    expect_cells(s, files_row + 1, files_col + 3, "rase", text_attr);
}

TEST(menu_drawing, hot_character_is_the_first_occurrence_of_that_exact_character_or_none) {
    tree_session t;
    harness::session& s = t.session;
    s.press(key_for('l'));
    // "oh Open" with hot character 'O': the capital, not the first letter.
    expect_cells(s, labels_row + 1, labels_col, "oh ", text_attr);
    expect_cells(s, labels_row + 1, labels_col + 3, "O", hot_attr);
    expect_cells(s, labels_row + 1, labels_col + 4, "pen", text_attr);
    // "Mouse" with hot character 'H', which it does not contain.
    expect_cells(s, labels_row + 2, labels_col, "Mouse", text_attr);
    // Still selected by its hot character.
    s.press(key_for('h'));
    EXPECT_EQ(t.log.events.back(), "mouse");
    EXPECT_EQ(labels_bar(s), 2);
}

TEST(menu_drawing, rewritten_item_text_is_shown_when_the_item_is_drawn_again) {
    tree_session t;
    harness::session& s = t.session;
    s.press(key_for('l'));
    expect_cells(s, labels_row + 4, labels_col, "T", hot_attr);
    expect_cells(s, labels_row + 4, labels_col + 1, "ype [AND]", text_attr);
    s.press(key_for('t'));
    EXPECT_EQ(t.log.events.back(), "type");
    // Down and Up, stuffed by the select function, redraw it under the bar; the cell its
    // longer text covered is blank.
    EXPECT_EQ(labels_bar(s), 4);
    expect_cells(s, labels_row + 4, labels_col, "Type [OR]", bar_attr);
    expect_cells(s, labels_row + 4, labels_col + 9, " ", text_attr);
    s.press(keys::down);
    expect_cells(s, labels_row + 4, labels_col, "T", hot_attr);
    expect_cells(s, labels_row + 4, labels_col + 1, "ype [OR] ", text_attr);
}

}  // namespace
