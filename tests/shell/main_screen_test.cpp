// The main screen as a first run in an empty directory shows it: the menu bar on "Files",
// whose hook has raised the info window over the others.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"

namespace {

constexpr char top_left = char(0xDA), top_right = char(0xBF), bottom_left = char(0xC0),
               bottom_right = char(0xD9), horizontal = char(0xC4);
constexpr char shade = char(0xB1), marker = char(0xDB);

// The tees 0xB4 and 0xC3 end the border line on either side of the title, so the result is four
// characters longer than the title itself.
std::string titled(const char* title) {
    return std::string("\xB4 ") + title + " \xC3";
}

class main_screen : public testing::Test {
  protected:
    // gtest makes a new fixture object for each test, and with it a new run of the program, so
    // keys pressed in one test do not carry over to another.
    harness::session run{shell::program_main};

    // The whole text must have the one attribute, its last column included, so a text that lies
    // partly in a shadow has to be checked in pieces. The trace adds the screen to the message of
    // a failure.
    void expect_text(int row, int col, const std::string& text, std::uint8_t attr) {
        SCOPED_TRACE(testing::Message() << "row " << row << " col " << col << run.dump());
        EXPECT_EQ(run.text(row, col, int(text.size())), text);
        EXPECT_TRUE(run.rect_has_attr(row, col, row, col + int(text.size()) - 1, attr));
    }
    void expect_cell(int row, int col, char ch, std::uint8_t attr) {
        SCOPED_TRACE(testing::Message() << "row " << row << " col " << col << run.dump());
        // Where char is signed, top_left (0xDA) has the value -38; the cast makes it 218 again
        // before the comparison.
        EXPECT_EQ(run.cell(row, col).ch, std::uint8_t(ch));
        EXPECT_EQ(run.attr(row, col), attr);
    }
};

TEST_F(main_screen, background_fills_what_no_window_covers) {
    // These cells lie close to the windows but outside their shadows too: row 23, column 1 is
    // below the label window and left of its shadow, which begins at column 3, and column 79 is
    // just right of the info window's shadow.
    for (auto [row, col] : {std::pair{1, 0}, {1, 20}, {10, 0}, {23, 0}, {5, 79}, {24 - 1, 1}}) {
        expect_cell(row, col, shade, 0x13);
    }
}

TEST_F(main_screen, status_line_with_red_key_names) {
    EXPECT_EQ(run.row_text(24),
              "  F1-Help  F2-Add  F3-Back  F4-Forward  F5-Edit  F6-Type  F7-Mark  F9/10 Match  ");
    EXPECT_EQ(run.attr(24, 0), 0x70);
    EXPECT_EQ(run.attr(24, 79), 0x70);
    // The key names stand out; run through them with what follows each.
    struct key_name {
        int col;
        const char* text;
    };
    for (key_name name : {key_name{2, "F1"},
                          {11, "F2"},
                          {19, "F3"},
                          {28, "F4"},
                          {40, "F5"},
                          {49, "F6"},
                          {58, "F7"},
                          {67, "F9/10"}}) {
        SCOPED_TRACE(name.text);
        const int length = int(std::string(name.text).size());
        // The key name is checked together with the cell on either side of it, so a highlight that
        // is too long or shifted fails: for F9/10 it must cover columns 67 to 71 and no more.
        EXPECT_TRUE(run.rect_has_attr(24, name.col, 24, name.col + length - 1, 0x74));
        EXPECT_EQ(run.attr(24, name.col + length), 0x70);
        EXPECT_EQ(run.attr(24, name.col - 1), 0x70);
    }
}

TEST_F(main_screen, info_window_on_top_with_its_texts_and_first_values) {
    expect_cell(1, 39, top_left, 0x30);
    expect_cell(1, 76, top_right, 0x30);
    expect_cell(11, 39, bottom_left, 0x30);
    expect_cell(11, 76, bottom_right, 0x30);
    expect_cell(1, 40, horizontal, 0x30);
    expect_text(1, 41, titled("Info window"), 0x30);
    const char* labels[] = {
        "            Date:", "            Time:", " Database loaded:", "Number of labels:",
        "   Marked labels:", "  Serial numbers:", "    Print engine:"};
    // The labels are right-aligned in 17 cells, columns 41 to 57, which leaves one blank before
    // the values at column 59.
    for (int row = 0; row < 7; ++row)
        expect_text(2 + row, 41, labels[row], 0x30);
    // The fake clock stands at 13:45:30 on 22 December 2026.
    expect_text(2, 59, "December 22, 2026", 0x3E);
    expect_text(3, 59, "13:45:30", 0x3E);
    expect_text(4, 59, "NONE" + std::string(13, ' '), 0x3E);  // cut at the border
    expect_text(5, 59, "0     ", 0x3E);
    expect_text(6, 59, "0  ", 0x3E);
    expect_text(7, 59, "No ", 0x3E);
    expect_text(8, 59, "Normal          ", 0x3E);
    expect_text(9, 39,
                "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4 Position "
                "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4",
                0x30);
    // The position bar is empty: no database is loaded.
    expect_text(10, 41, std::string(34, shade), 0x07);
    // The standard shadow, right of it and below it.
    EXPECT_EQ(run.attr(2, 77), 0x08);
    // The shadow is the window's area moved two columns right and one row down: columns 77 and 78
    // from row 2 on, and row 12 from column 41 to 78. The two EXPECT_NE cells lie just before its
    // start in each direction.
    EXPECT_EQ(run.attr(12, 78), 0x08);
    EXPECT_EQ(run.attr(12, 41), 0x08);
    EXPECT_NE(run.attr(12, 40), 0x08);
    EXPECT_NE(run.attr(1, 77), 0x08);
}

TEST_F(main_screen, search_window_under_the_info_window) {
    expect_cell(2, 1, top_left, 0x13);
    expect_text(2, 3, titled("Search window"), 0x13);
    expect_cell(9, 1, bottom_left, 0x13);
    // Column 38 is the last one left of the info window; the search window goes on beneath that
    // window to column 54.
    expect_cell(9, 38, horizontal, 0x13);
    const char* texts[] = {
        "Key 1:           Line 1:", "Key 2:           Line 2:", "Key 3:           Line 3:",
        "Key 4:           Line 4:", "                 Line 5:", "Type [AND]       Line 6:"};
    for (int row = 0; row < 6; ++row)
        expect_text(3 + row, 3, texts[row], 0x13);
    // Its right part lies under the info window.
    expect_cell(2, 39, char(0xB3), 0x30);
    EXPECT_EQ(run.attr(10, 3), 0x08);
    EXPECT_EQ(run.attr(10, 38), 0x08);
    EXPECT_NE(run.attr(10, 2), 0x08);
}

TEST_F(main_screen, label_window_with_its_field_names) {
    expect_cell(11, 1, top_left, 0x1F);
    expect_text(11, 3, titled("Label window"), 0x1F);
    expect_cell(22, 1, bottom_left, 0x1F);
    expect_cell(22, 52, bottom_right, 0x1F);
    expect_cell(11, 38, horizontal, 0x1F);
    // The info window's shadow darkens the first row from column 41 on.
    const std::string first_row = "Label # [      ]   Print [    ]    Marked [   ]";
    // A shadow changes the colours of a cell but keeps its character, so the text is compared
    // whole and the colours in two parts. The text starts at column 3, so its first 38 characters
    // end at column 40, just before the shadow.
    EXPECT_EQ(run.text(12, 3, int(first_row.size())), first_row);
    expect_text(12, 3, first_row.substr(0, 38), 0x1E);
    EXPECT_EQ(run.attr(12, 41), 0x08);
    expect_text(13, 3, "Key 1:                Key2:", 0x17);
    expect_text(14, 3, "Key 3:                Key4:", 0x17);
    for (int line = 1; line <= 6; ++line)
        expect_text(15 + line, 3, "Line " + std::to_string(line) + ":", 0x17);
    EXPECT_EQ(run.attr(15, 53), 0x08);
    EXPECT_EQ(run.attr(23, 54), 0x08);
    EXPECT_EQ(run.attr(23, 3), 0x08);
    EXPECT_NE(run.attr(23, 2), 0x08);
}

TEST_F(main_screen, macro_window_lists_ten_free_slots) {
    expect_cell(22, 56, bottom_left, 0x70);
    expect_cell(22, 77, bottom_right, 0x70);
    // The info window lies over its top border and title, its shadow over the first row.
    expect_cell(11, 56, horizontal, 0x30);
    expect_cell(11, 77, top_right, 0x08);  // under the info window's shadow
    // Slot n stands on screen row 11 + n, so the loop covers slots 2 to 9. Slot 10 is labelled 0
    // and follows on row 21. Slot 1, on row 12, is compared by its characters alone, because the
    // shadow has replaced its colours.
    for (int row = 1; row < 9; ++row) {
        SCOPED_TRACE(row);
        const std::string slot = std::to_string(row + 1);
        expect_text(12 + row, 58, " " + slot + ":", 0x70);
        expect_text(12 + row, 61, "UNUSED MACRO   ", 0x71);
        expect_cell(12 + row, 76, ' ', 0x70);
    }
    expect_text(21, 57, "  0:", 0x70);
    expect_text(21, 61, "UNUSED MACRO   ", 0x71);
    EXPECT_EQ(run.text(12, 58, 18), " 1:UNUSED MACRO   ");
    EXPECT_EQ(run.attr(15, 78), 0x08);
    EXPECT_EQ(run.attr(23, 79), 0x08);
    EXPECT_EQ(run.attr(23, 58), 0x08);
}

TEST_F(main_screen, macros_bar_item_raises_the_macro_window_with_its_title) {
    run.press({kit::keys::right, kit::keys::right, kit::keys::right, kit::keys::right});
    expect_cell(11, 56, top_left, 0x70);
    expect_text(11, 58, titled("Macro top ten"), 0x70);
    // Row 12 shows its own colours now that the macro window lies above the info window's shadow.
    expect_text(12, 58, " 1:", 0x70);
    expect_text(12, 61, "UNUSED MACRO   ", 0x71);
}

TEST_F(main_screen, searching_bar_item_raises_the_search_window) {
    run.press({kit::keys::right, kit::keys::right, kit::keys::right});
    // This corner was covered by the info window until the search window was raised.
    expect_cell(9, 54, bottom_right, 0x13);
    expect_text(3, 3, "Key 1:           Line 1:", 0x13);
    // The search window's shadow now falls on the info window.
    EXPECT_EQ(run.attr(5, 55), 0x08);
}

TEST_F(main_screen, cursor_is_hidden) {
    EXPECT_NE(run.dump().find("(hidden)"), std::string::npos);
}

// Runs the program on a names file whose slots have the given names (free slots elsewhere).
int program_with_macro_names(const std::vector<std::pair<int, std::string>>& slots) {
    std::string names;
    for (int slot = 0; slot < 31; ++slot) {
        std::string record = "UNUSED MACRO                 ";
        // Callers number the slots from 1 while the records count from 0. A number outside 1 to 31
        // matches no record, and of two entries for the same slot the later one wins.
        for (const auto& [number, name] : slots)
            if (number == slot + 1) record = name;
        // The records follow each other without separators, so one of another length would shift
        // those after it. "Ring\a" gets 25 zero bytes; a name of 30 characters or more is cut to
        // 30 and has no zero byte at its end.
        record.resize(30, '\0');
        names += record;
    }
    std::FILE* file = std::fopen("macronam.qbp", "wb");
    std::fwrite(names.data(), 1, names.size(), file);
    // Closing the file writes out what is still buffered, so it has to come before the program
    // starts and reads the 31 records, 930 bytes in all.
    std::fclose(file);
    return shell::program_main();
}

TEST(main_screen_macros, macro_window_shows_the_first_fifteen_characters_of_existing_names) {
    harness::session run([] {
        return program_with_macro_names({{3, "Monthly newsletter labels"}});
    });
    EXPECT_EQ(run.text(15, 58, 18), " 4:UNUSED MACRO   ");
    // The name field holds 15 characters, "Monthly newslet". The last character compared is the
    // blank at column 76, before the border, which shows that the name has not run over.
    EXPECT_EQ(run.text(14, 58, 19), " 3:Monthly newslet ");
}

// Control characters in a names file from elsewhere show as the screen's glyphs: they never
// move the cursor, scroll the window or ring the bell.
TEST(main_screen_macros, control_characters_in_names_stay_in_their_cells) {
    harness::session run([] {
        return program_with_macro_names({{1, "Tab\there"}, {9, "Ring\a"}, {10, "Two\nlines"}});
    });
    run.press({kit::keys::right, kit::keys::right, kit::keys::right, kit::keys::right});
    auto shown = [](const char* label, std::string name) {
        // A control character counts as one cell here: "Tab\there" is eight characters and gets
        // seven blanks. Had the tab moved the cursor, "here" would stand further right and the
        // comparison would fail.
        name.resize(15, ' ');
        return label + name + ' ';
    };
    EXPECT_EQ(run.text(12, 58, 19), shown(" 1:", "Tab\there"));
    EXPECT_EQ(run.text(20, 58, 19), shown(" 9:", "Ring\a"));
    EXPECT_EQ(run.text(21, 57, 20), shown("  0:", "Two\nlines"));
    EXPECT_EQ(run.text(13, 58, 18), " 2:UNUSED MACRO   ");
    EXPECT_EQ(run.terminal().bells(), 0);
}

}  // namespace
