// The help file reader on files made for the test: lookups by number and name, pages, the
// carets of a line, the layout of a page on the window, and damaged files.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "help_samples.h"
#include "ui/help_file.h"
#include "ui/help_file_format.h"
#include "ui/help_page_layout.h"
#include "ui/help_text_line.h"

namespace {

using namespace help_test;
using ui::help_lookup_status;

// Checks the help file reader on files built in memory: looking up sections, splitting them into
// pages, parsing carets and laying lines out on the window. An offset from find_help_section goes
// into find_help_pages or read_help_page, and the text read there is compared with what the test
// expects. page_text copies the views it gets into strings, so that pages compare with plain
// string lists. The loops over made-up files go on to an offset only once the status is found.
std::vector<std::string> page_text(const std::string& file, std::size_t at) {
    std::vector<std::string> lines;
    for (std::string_view line : ui::read_help_page(file, at, 100))
        lines.emplace_back(line);
    return lines;
}

TEST(help_file, finds_sections_by_number_and_by_name_in_any_case) {
    const std::string file = sample_help_file();
    for (const std::string_view name : {"printing", "PRINTING", "Printing"}) {
        const ui::help_lookup by_name = ui::find_help_section(file, name);
        ASSERT_EQ(by_name.status, help_lookup_status::found) << name;
        EXPECT_EQ(by_name.offset, ui::find_help_section(file, 18).offset);
    }
    EXPECT_EQ(page_text(file, ui::find_help_section(file, 3).offset),
              std::vector<std::string>{"Erase database page"});
    EXPECT_EQ(ui::find_help_section(file, 2).status, help_lookup_status::not_in_index);
    // A name must match as a whole: Print is only the start of Printing and finds nothing.
    EXPECT_EQ(ui::find_help_section(file, "Print").status, help_lookup_status::not_in_index);
}

TEST(help_file, pages_end_at_star_p_lines_and_the_section_at_star_e_or_the_file_end) {
    const std::string first = "*i lower case is accepted\n";
    const std::string head = first + std::string(36, '\0');
    auto with_section = [&](const std::string& text) {
        std::string file = head + text;
        file[first.size()] = 5;                       // category 5
        // The first line is 26 bytes, so head is 26 + 36 = 62 bytes long and fits in the lowest
        // byte of the little-endian offset; the bytes above it are already zero. A head of 256
        // bytes or more would need a second byte.
        file[first.size() + 32] = char(head.size());  // its text follows the record
        return file;
    };
    struct page_case {
        const char* name;
        std::string section;
        std::vector<std::vector<std::string>> pages;
    };
    // The line end, CR LF or a lone LF, is not part of a line. A section without text still has
    // one page, with no lines in it. A star line is a mark only when P or E comes straight after
    // the star.
    const page_case cases[] = {
        {"one page", "one\r\ntwo\r\n*E\r\nafter\r\n", {{"one", "two"}}},
        {"marks in either case, text after them ignored",
         "a\r\n*p next\r\nb\r\n*P\r\nc\r\n*e end\r\nafter\r\n",
         {{"a"}, {"b"}, {"c"}}},
        {"end of file ends the page",
         "a\r\n*P\r\nb without line end",
         {{"a"}, {"b without line end"}}},
        {"line feed alone", "a\nb\n", {{"a", "b"}}},
        {"empty section", "", {{}}},
        {"a star line that is no mark", "*X\r\n* P\r\n", {{"*X", "* P"}}},
    };
    for (const page_case& c : cases) {
        const std::string file = with_section(c.section);
        const ui::help_lookup found = ui::find_help_section(file, 5);
        ASSERT_EQ(found.status, help_lookup_status::found) << c.name;
        std::vector<std::vector<std::string>> pages;
        for (std::size_t at : ui::find_help_pages(file, found.offset))
            pages.push_back(page_text(file, at));
        EXPECT_EQ(pages, c.pages) << c.name;
    }
}

TEST(help_file, carets_show_one_caret_or_mark_a_cross_reference) {
    struct caret_case {
        const char* line;
        const char* shown;
        std::vector<ui::help_line_reference> references;
        bool unmatched;
    };
    // A reference's column counts the characters shown: "Press ^ to see " takes 15 cells, so
    // Printing begins at column 15, though its opening caret is at 16 in the source. In ^A^^B^ the
    // middle pair closes A and opens B, so a doubled caret does not stand for a caret inside a
    // reference. A caret without a partner is shown as it is.
    const caret_case cases[] = {
        {"Press ^^ to see ^Printing^", "Press ^ to see Printing", {{15, "Printing"}}, false},
        {"^A^^B^", "AB", {{0, "A"}, {1, "B"}}, false},
        {"no marks", "no marks", {}, false},
        {"^^^^", "^^", {}, false},
        {"open ^caret", "open ^caret", {}, true},
        {"^Two words^ end", "Two words end", {{0, "Two words"}}, false},
    };
    for (const caret_case& c : cases) {
        const ui::help_text_line parsed = ui::parse_help_line(c.line);
        EXPECT_EQ(parsed.shown, c.shown) << c.line;
        ASSERT_EQ(parsed.references.size(), c.references.size()) << c.line;
        for (std::size_t i = 0; i < c.references.size(); ++i) {
            EXPECT_EQ(parsed.references[i].column, c.references[i].column) << c.line;
            EXPECT_EQ(parsed.references[i].text, c.references[i].text) << c.line;
        }
        EXPECT_EQ(parsed.unmatched_caret, c.unmatched) << c.line;
    }
}

// Lines wrap at the right border and the page stops at the bottom row: cross-references
// sit on the cells that show them, and none lies below the window.
TEST(help_page_layout, wraps_long_lines_and_leaves_out_rows_below_the_window) {
    // Without its carets the line has 14 characters and breaks at 10 columns into two rows.
    // Together with "first" that fills the three rows, so Below gets neither a row nor a
    // reference.
    const std::string long_line = std::string(8, 'x') + "^Far^" + std::string(3, 'y');
    const ui::help_page_lines lines = {"first", long_line, "^Below^"};
    const ui::help_screen_page page = ui::lay_out_help_page(lines, 10, 3);
    EXPECT_EQ(page.rows, (std::vector<std::string>{"first", "xxxxxxxxFa", "ryyy"}));
    ASSERT_EQ(page.references.size(), 1u);
    EXPECT_EQ(page.references[0].row, 1);
    EXPECT_EQ(page.references[0].col, 8);
    // The length covers the whole reference across the wrap: two cells at the end of row 1 and one
    // at the start of row 2.
    EXPECT_EQ(page.references[0].length, 3);

    const ui::help_screen_page clipped = ui::lay_out_help_page({"a", "b", "^Gone^"}, 10, 2);
    EXPECT_EQ(clipped.rows.size(), 2u);
    EXPECT_TRUE(clipped.references.empty());
    const ui::help_screen_page cut = ui::lay_out_help_page({"a", "1234567^Cut off^"}, 10, 2);
    ASSERT_EQ(cut.references.size(), 1u);
    // "Cut off" starts at column 7 of the last row, where 3 cells are left, so its length drops
    // from 7 to 3.
    EXPECT_EQ(cut.references[0].length, 3);
}

// A file the reader cannot use gives a lookup status the display turns into its message;
// nothing is read outside the bytes.
TEST(help_file, damaged_files_give_a_status_never_a_wrong_section) {
    const std::string good = sample_help_file();
    const std::size_t first_line = good.find('\n') + 1;
    // Overwrites the text offset in the first index record, that of section 1, low byte first. For
    // -2 the four bytes are FE FF FF FF.
    auto with_offset = [&](std::int32_t offset) {
        std::string file = good;
        for (int i = 0; i < 4; ++i)
            file[first_line + ui::help_format::offset_at + i] =
                char((std::uint32_t(offset) >> (8 * i)) & 0xFF);
        return file;
    };
    // The index without its end record and with nothing after it: the records point past the
    // end of the file.
    const std::size_t records = 5;
    const std::string no_end = good.substr(0, first_line + records * ui::help_format::record_size);
    // The seed is fixed, so the bytes are the same in each run. The first draw is 7 * 48271 =
    // 337897, whose low byte is 0xE9 and not a star, hence no index line.
    std::minstd_rand random(7);
    std::string garbage(4000, '\0');
    for (char& ch : garbage)
        ch = char(random());
    struct damaged_case {
        const char* name;
        std::string file;
        kit::help_category category;
        help_lookup_status status;
    };
    // An offset equal to the file size is an empty section; one more is damage. In no_end the
    // records keep the offsets of the full file, so 51 points past the end, while 90 is simply
    // absent. With 10 bytes less the record of 51 is incomplete and is not matched at all.
    const damaged_case cases[] = {
        {"offset past the end", with_offset(std::int32_t(good.size() + 1)), 1,
         help_lookup_status::damaged},
        {"offset at the very end", with_offset(std::int32_t(good.size())), 1,
         help_lookup_status::found},
        {"negative offset", with_offset(-2), 1, help_lookup_status::damaged},
        {"no *I line", good.substr(1), 1, help_lookup_status::no_index_line},
        {"*J line", "*J" + good.substr(2), 1, help_lookup_status::no_index_line},
        {"empty file", "", 1, help_lookup_status::no_index_line},
        {"first line longer than 79 characters", "*I" + std::string(80, 'x') + good.substr(2), 1,
         help_lookup_status::damaged},
        {"first line without a line feed", "*I no line feed", 1, help_lookup_status::damaged},
        {"index without an end, its sections gone", no_end, 51, help_lookup_status::damaged},
        {"index without an end, category missing", no_end, 90, help_lookup_status::not_in_index},
        {"index cut inside a record", no_end.substr(0, no_end.size() - 10), 51,
         help_lookup_status::not_in_index},
        {"binary garbage", garbage, 1, help_lookup_status::no_index_line},
    };
    for (const damaged_case& c : cases) {
        const ui::help_lookup found = ui::find_help_section(c.file, c.category);
        EXPECT_EQ(found.status, c.status) << c.name;
        if (found.status == help_lookup_status::found) {
            EXPECT_LE(found.offset, c.file.size()) << c.name;
        }
    }
    // A truncated page shows what is there; garbage after "*I" stays inside its bytes.
    const std::size_t erase_at = ui::find_help_section(good, 3).offset;
    const std::string cut = good.substr(0, erase_at + 8);
    EXPECT_EQ(page_text(cut, erase_at), std::vector<std::string>{"Erase da"});
    const std::string marked_garbage = "*I\n" + garbage;
    // The "*I" line gets the garbage past the first check, so its bytes are read as index records.
    // Which categories turn up depends on those bytes, so negative and large numbers are tried
    // too.
    for (kit::help_category category = -3; category < 300; ++category) {
        const ui::help_lookup found = ui::find_help_section(marked_garbage, category);
        if (found.status != help_lookup_status::found) continue;
        for (std::size_t at : ui::find_help_pages(marked_garbage, found.offset))
            EXPECT_LE(at, marked_garbage.size());
    }
}

}  // namespace
