// What the label window shows, cell by cell.
#include <gtest/gtest.h>

#include <cstdio>

#include "database/label_window.h"
#include "label_screen.h"

namespace {

using namespace database_test;

class label_window : public label_screen {};

TEST_F(label_window, shows_every_field_on_its_cells_in_its_colours) {
    start_loaded(12);
    // A two-digit number shows the right alignment: 12 fills six cells as four blanks and "12".
    jump_to("12");
    // The Labels menu raises the label window over the info window and its shadow.
    s().press({keys::escape, keys::escape, harness::key_for('l'), keys::escape});
    expect_sample_shown(12);
    EXPECT_EQ(copies(), "  01");
    EXPECT_EQ(mark(), "No ");
    EXPECT_EQ(key(2), std::string(10, ' '));
    EXPECT_EQ(key(3), std::string(10, ' '));
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(line(n), std::string(40, ' ')) << n;
    // These loops stop before their upper bound, so 10 to 15 are the six cells that number()
    // reads.
    for (int col = 10; col < 16; ++col)
        EXPECT_EQ(s().attr(label_row, label_col + col), 0x1C);
    for (int col = 27; col < 31; ++col)
        EXPECT_EQ(s().attr(label_row, label_col + col), 0x1C);
    for (int col = 44; col < 47; ++col)
        EXPECT_EQ(s().attr(label_row, label_col + col), 0x1C);
    // The rectangle's corners are inclusive: columns 7 to 16 are the ten cells of key 1.
    EXPECT_TRUE(
        s().rect_has_attr(label_row + 1, label_col + 7, label_row + 1, label_col + 16, 0x1F));
    EXPECT_TRUE(
        s().rect_has_attr(label_row + 2, label_col + 28, label_row + 2, label_col + 37, 0x1F));
    EXPECT_TRUE(
        s().rect_has_attr(label_row + 4, label_col + 8, label_row + 9, label_col + 47, 0x1F));
    // The fixed texts around the values are untouched.
    EXPECT_EQ(s().text(label_row, label_col + 1, 47),
              "Label # [    12]   Print [  01]    Marked [No ]");
}

TEST_F(label_window, a_marked_label_shows_yes) {
    start_loaded(3);
    s().press(keys::function_key(7));
    EXPECT_EQ(mark(), "Yes");
    EXPECT_EQ(s().text(label_row, label_col + 43, 5), "[Yes]");
}

TEST_F(label_window, full_width_fields_fill_their_cells_exactly) {
    start();
    core::label_record label{};
    // Nine characters and the NUL fill a key's buffer, so the tenth cell on screen stays blank;
    // lines likewise show 39 characters in 40 cells.
    for (auto& key : label.keys)
        std::snprintf(key, sizeof key, "%s", "ABCDEFGHI");
    for (auto& line : label.lines)
        std::snprintf(line, sizeof line, "%s", std::string(39, 'x').c_str());
    std::snprintf(label.copies, sizeof label.copies, "99");
    s().write_file("dirs.qbp", directory_with({"Full"}));
    // A file of one record makes this label 1, the one on display once the database is loaded.
    s().write_file("labdb0.ldb", record_bytes(label));
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(key(n), "ABCDEFGHI ") << n;
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(line(n), std::string(39, 'x') + " ") << n;
    EXPECT_EQ(copies(), "  99");
    // Key 1 and key 2 leave the fixed "Key2:" between them.
    EXPECT_EQ(s().text(label_row + 1, label_col + 1, 37),
              "Key 1:ABCDEFGHI " + std::string(6, ' ') + "Key2:ABCDEFGHI ");
}

}  // namespace
