// The record-length screen, the mapping screen and the import run, through their keys: what
// the screens show and the labels that land in the label file.
#include <filesystem>
#include <string>
#include <vector>

#include "import_screen.h"

namespace {

using namespace import_test;
using database_test::sample_label_file;

// Text lines joined with CR LF, the last one with or without its break.
std::string text_file(const std::vector<std::string>& lines, bool last_break = true) {
    // A break goes after each line but the last, which gets one when last_break is set: Ann and
    // Bob without it give Ann, CR LF, Bob. An empty list gives an empty text either way.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || last_break) text += "\r\n";
    }
    return text;
}

// The file is named people.txt so that choose('P') finds it by its initial. import_text calls
// start_loaded first, and tests that call it in a loop rely on that: each pass compares the label
// file with the sample labels plus its own records, so nothing may be left from the pass before.
class import_run : public import_screen {
  protected:
    // Imports people.txt holding `text` into a database of `before` sample labels.
    void import_text(const std::string& text, int length, const std::vector<field_lines>& fields,
                     int before = 1) {
        start_loaded(before);
        s().write_file("people.txt", text);
        import('P', length, fields);
    }
    // Reads columns 2 to 45 of the row, the 44 cells the bar covers. Record line i stands on
    // screen row i, so the line number is also the row.
    std::string preview_line(int line) { return s().text(line, bar_col, bar_width); }
    // Reads a fixed 26 cells, so an expected name must be padded with blanks to that width.
    std::string instruction_name() { return s().text(5, 51, 26); }
};

TEST_F(import_run, twelve_lines_by_four_give_three_labels_with_or_without_a_last_break) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 12; ++i)
        lines.push_back("Line " + std::to_string(i));
    // Twelve lines at four a record make three labels either way. A reader that took the last
    // break for one more line would give a fourth, empty label here.
    for (bool last_break : {false, true}) {
        import_text(text_file(lines, last_break), 4, {{1, {1}}, {2, {2}}, {3, {3}}, {4, {4}}});
        EXPECT_EQ(
            label_file(),
            sample_label_file(1) + records({imported({"Line 1", "Line 2", "Line 3", "Line 4"}),
                                            imported({"Line 5", "Line 6", "Line 7", "Line 8"}),
                                            imported({"Line 9", "Line 10", "Line 11", "Line 12"})}))
            << "last break " << last_break;
        // One sample label and three imported ones.
        EXPECT_EQ(state().database.label_count, 4);
        // The label the import began on is current again.
        EXPECT_EQ(state().database.current_label, 1);
        expect_sample_shown(1);
        EXPECT_FALSE(file_list_shown());
    }
}

TEST_F(import_run, lines_joined_into_a_field_and_keys_cut_to_nine) {
    // Fields 1 to 6 are the label's lines and 7 to 10 its keys, so field 7 is the first key. Lines
    // marked for the same field are joined with one blank. Blanks at the ends are trimmed, which
    // also shortens the second key: the first nine characters of "JOHNSTON ABC" are "JOHNSTON "
    // and leave "JOHNSTON".
    import_text(
        text_file({"John", "Smith", "SMITHJ", "  12 High Street", "Springfield", "JOHNSTON ABC"}),
        3, {{1, {1, 2}}, {7, {3}}});
    EXPECT_EQ(label_file(), sample_label_file(1) +
                                records({imported({"John Smith"}, {"SMITHJ"}),
                                         imported({"12 High Street Springfield"}, {"JOHNSTON"})}));
}

TEST_F(import_run, long_lines_fill_more_than_one_line_of_a_record) {
    const std::string x45 = std::string(39, 'x') + "ABCDEF";
    const std::string y39(39, 'y');
    // Record 1: the 45 characters in two lines, then "After". Record 2: the 39 characters,
    // the empty line after them, then "End".
    import_text(text_file({x45, "After", y39, "End"}), 3, {{1, {1}}, {2, {2}}, {3, {3}}});
    // The four lines of the file count as six record lines: 39 x, ABCDEF, After, 39 y, the empty
    // rest, End. At three a record they make two labels, so a long line shifts what follows it to
    // later record lines.
    EXPECT_EQ(label_file(),
              sample_label_file(1) + records({imported({std::string(39, 'x'), "ABCDEF", "After"}),
                                              imported({y39, "", "End"})}));
}

TEST_F(import_run, tabs_stay_inside_and_vertical_tabs_and_backspaces_go) {
    // The literal is split after \x0B and \x08 because a hex escape takes in each hex digit that
    // follows, and the letters B and C are hex digits. The outer tabs of the first line are
    // trimmed like blanks, while the one between the words stays.
    import_text(
        "\tName\tSurname\t\r\nA\x0B"
        "B\x08"
        "C\r\n",
        2, {{1, {1}}, {2, {2}}});
    EXPECT_EQ(label_file(), sample_label_file(1) + records({imported({"Name\tSurname", "ABC"})}));
}

// A NUL byte (a binary file, or text saved as UTF-16) ends the text of its line in the label,
// as it does on the screen: the label file holds nothing of the line after it.
TEST_F(import_run, a_nul_byte_ends_the_text_of_its_line) {
    // The length is given because a std::string made from the bare literal would end at the first
    // NUL. The 20 bytes are 8 for the first line with its break, 5 for the second and 7 for the
    // third.
    import_text(std::string("Ann\0ie\r\nBob\r\nKEY\0X\r\n", 20), 3, {{1, {1, 2}}, {7, {3}}});
    EXPECT_EQ(label_file(), sample_label_file(1) + records({imported({"Ann Bob"}, {"KEY"})}));
}

TEST_F(import_run, nothing_marked_gives_empty_labels_with_copies_01) {
    // With no fields to map, F is pressed at once. Each one-line record still makes a label.
    import_text(text_file({"Ann", "Bob"}), 1, {});
    EXPECT_EQ(label_file(), sample_label_file(1) + records({imported({}), imported({})}));
}

TEST_F(import_run, a_last_record_only_partly_present_has_its_missing_lines_empty) {
    // Four lines at three a record leave the second record with B1 alone. The file ends right
    // after B1, without a break, and the short record is imported rather than dropped.
    import_text(text_file({"A1", "A2", "A3", "B1"}, false), 3, {{1, {1}}, {2, {2}}, {3, {3}}});
    EXPECT_EQ(label_file(),
              sample_label_file(1) + records({imported({"A1", "A2", "A3"}), imported({"B1"})}));
}

TEST_F(import_run, an_empty_file_adds_no_label) {
    // A Ctrl-Z (0x1A) ends the text, so the second file is as empty as the first although Ann
    // follows. The literal is split because the A of Ann would be read as part of the hex escape.
    for (const char* text : {"",
                             "\x1A"
                             "Ann\r\n"}) {
        import_text(text, 1, {{1, {1}}});
        EXPECT_EQ(label_file(), sample_label_file(1));
        EXPECT_EQ(state().database.label_count, 1);
    }
}

TEST_F(import_run, an_import_into_an_empty_database_shows_label_1) {
    // With no label before the import there is none to return to, so the first imported label
    // becomes the current one.
    import_text(text_file({"Ann", "Bob"}), 1, {{1, {1}}}, 0);
    EXPECT_EQ(label_file(), records({imported({"Ann"}), imported({"Bob"})}));
    EXPECT_EQ(state().database.label_count, 2);
    EXPECT_EQ(state().database.current_label, 1);
    EXPECT_EQ(number(), "     1");
    EXPECT_EQ(line(1), database_test::padded("Ann", 40));
    EXPECT_EQ(s().text(database_test::info_row + 3, database_test::info_col + 19, 2), "2 ");
}

TEST_F(import_run, the_preview_shows_the_first_twenty_lines_one_a_row) {
    start_loaded(1);
    const std::string x45 = std::string(39, 'x') + "ABCDEF";
    // Three file lines fill four preview rows, since the 45 characters are cut after 39 just as
    // the import cuts them.
    s().write_file("people.txt", "Tab\tbed\r\n" + x45 + "\r\nlast, no break");
    start_import();
    choose('P');
    // The tab is drawn as a single blank.
    EXPECT_EQ(preview_line(1), database_test::padded("  1> Tab bed", 44));
    // The number and its mark take 5 cells and the text 39, which fills the bar's 44 exactly, so
    // no padding is needed.
    EXPECT_EQ(preview_line(2), "  2> " + std::string(39, 'x'));
    EXPECT_EQ(preview_line(3), database_test::padded("  3> ABCDEF", 44));
    EXPECT_EQ(preview_line(4), database_test::padded("  4> last, no break", 44));
    // Rows past the end of the text keep their number and stay empty, down to row 20.
    EXPECT_EQ(preview_line(5), database_test::padded("  5>", 44));
    EXPECT_EQ(preview_line(20), database_test::padded(" 20>", 44));
    EXPECT_TRUE(screen_shows(" Use \x19\x18 to select label ")) << s().dump();
    EXPECT_EQ(
        s().row_text(24),
        database_test::padded(
            " F1-Help     \x19 Move down   \x18 Move up   Enter-Select length   ESC-Escape", 80));
    EXPECT_TRUE(screen_shows("/people.txt")) << s().dump();
}

TEST_F(import_run, the_record_length_block_stops_at_1_and_20_with_a_beep) {
    start_loaded(1);
    s().write_file("people.txt", text_file({"Ann"}));
    start_import();
    choose('P');
    // Attribute 0x30 marks the rows inside the block and 0x70 those outside it. The block starts
    // at one line, its smallest length, so the first Up can only beep.
    EXPECT_TRUE(s().rect_has_attr(1, bar_col, 1, bar_col + bar_width - 1, 0x30));
    EXPECT_TRUE(s().rect_has_attr(2, bar_col, 2, bar_col + bar_width - 1, 0x70));
    const int bells = s().terminal().bells();
    s().press(keys::up);
    EXPECT_EQ(s().terminal().bells(), bells + 1);
    EXPECT_TRUE(s().rect_has_attr(1, bar_col, 1, bar_col + bar_width - 1, 0x30));
    // Nineteen steps take the block from 1 to 20 lines without another beep; the next Down is the
    // one refused.
    for (int i = 1; i < 20; ++i)
        s().press(keys::down);
    EXPECT_TRUE(s().rect_has_attr(1, bar_col, 20, bar_col + bar_width - 1, 0x30));
    EXPECT_EQ(s().terminal().bells(), bells + 1);
    s().press(keys::down);
    EXPECT_EQ(s().terminal().bells(), bells + 2);
    s().press(keys::up);
    EXPECT_TRUE(s().rect_has_attr(20, bar_col, 20, bar_col + bar_width - 1, 0x70));
    EXPECT_TRUE(s().rect_has_attr(1, bar_col, 19, bar_col + bar_width - 1, 0x30));
}

TEST_F(import_run, the_mapping_screen_steps_through_the_fields_and_beeps_at_its_bounds) {
    start_loaded(1);
    s().write_file("people.txt", text_file({"John", "Smith"}));
    start_import();
    choose('P');
    choose_length(2);
    // In code page 437 the bytes 0xC0, 0xC4 and 0xD9 are frame pieces, and 0x19 and 0x18 the down
    // and up arrows.
    EXPECT_EQ(s().text(4, 1, 46),
              "\xC0\xC4\x19-Bar down \x18-Bar up Enter-Mark/Unmark line\xC4\xD9");
    // Column 3 holds the arrow and column 5 the B of "Bar": the key has a colour of its own.
    EXPECT_EQ(s().attr(4, 3), 0x74);
    EXPECT_EQ(s().attr(4, 5), 0x70);
    EXPECT_EQ(s().row_text(24),
              database_test::padded(
                  " F1-Help   N-Next label line   P-Prev label line   F-Finish   ESC-Escape", 80));
    EXPECT_EQ(instruction_name(), " first line  of the       ");
    EXPECT_EQ(s().attr(5, 52), 0x74);
    const int bells = s().terminal().bells();
    // P on the first field and Up on the first line are both refused, one beep each.
    s().press(key_for('P'));
    s().press(keys::up);
    EXPECT_EQ(s().terminal().bells(), bells + 2);
    s().press(keys::enter);  // line 1 marked for the first line
    EXPECT_EQ(s().text(1, bar_col, 9), "# 1> John");
    s().press(key_for('n'));  // lower case as upper case
    EXPECT_EQ(instruction_name(), " second line  of the      ");
    EXPECT_EQ(s().text(1, bar_col, 9), "  1> John");
    s().press({keys::down, keys::down});
    EXPECT_EQ(s().terminal().bells(), bells + 3);
    EXPECT_TRUE(s().rect_has_attr(2, bar_col, 2, bar_col + bar_width - 1, 0x30));
    // From field 2, eight steps reach field 10 and the ninth beeps.
    for (int i = 0; i < 9; ++i)
        s().press(key_for('N'));
    EXPECT_EQ(instruction_name(), " forth key  of the        ");
    EXPECT_EQ(s().terminal().bells(), bells + 4);
    s().press({key_for('p'), key_for('p'), key_for('P'), key_for('P'), key_for('P'), key_for('P'),
               key_for('P'), key_for('P'), key_for('P')});
    EXPECT_EQ(instruction_name(), " first line  of the       ");
    EXPECT_EQ(s().text(1, bar_col, 9), "# 1> John");
    s().press(key_for('f'));
    // Smith was marked for no field, so it is left out of the label.
    EXPECT_EQ(label_file(), sample_label_file(1) + records({imported({"John"})}));
}

TEST_F(import_run, esc_on_either_screen_writes_nothing) {
    for (int screen : {1, 2}) {
        start_loaded(1);
        s().write_file("people.txt", text_file({"Ann"}));
        start_import();
        choose('P');
        // Pass 1 leaves from the record-length screen, pass 2 from the mapping screen that follows
        // it.
        if (screen == 2) choose_length(1);
        s().press(keys::escape);
        EXPECT_FALSE(screen_shows("Which lines")) << s().dump();
        EXPECT_FALSE(screen_shows("select label"));
        EXPECT_EQ(s().text(0, 2, 5), "Files");
        EXPECT_EQ(label_file(), sample_label_file(1));
        EXPECT_EQ(state().database.form_in_progress, 0);
    }
}

TEST_F(import_run, an_import_file_that_cannot_be_opened_ends_the_import) {
    start_loaded(1);
    s().write_file("people.txt", text_file({"Ann"}));
    start_import();
    // The letter and Enter are pressed apart, unlike in choose(), so that the file can vanish
    // after it was listed and before it is opened.
    s().press(key_for('P'));
    std::filesystem::remove(s().dir() / "people.txt");
    s().press(keys::enter);
    expect_refusal("Cannot open import file. Aborted!");
    EXPECT_EQ(s().text(0, 2, 5), "Files");
    EXPECT_EQ(label_file(), sample_label_file(1));
    EXPECT_EQ(state().database.form_in_progress, 0);
}

TEST_F(import_run, a_label_file_that_cannot_be_written_stops_the_import) {
    start_loaded(1);
    s().write_file("people.txt", text_file({"Ann", "Bob"}));
    start_import();
    choose('P');
    choose_length(1);
    // The label file is gone and a directory holds its name.
    std::filesystem::remove(s().dir() / "labdb0.ldb");
    // This is done after the length is chosen, so the failure comes in the run that F starts. A
    // directory cannot be written as a file whatever the user's rights, so the test also works as
    // root.
    std::filesystem::create_directory(s().dir() / "labdb0.ldb");
    s().press(key_for('F'));
    expect_refusal("DISK ERROR! Import stopped.");
    // The count in memory stays at the one sample label, though two records were waiting.
    EXPECT_EQ(state().database.label_count, 1);
    EXPECT_EQ(state().database.form_in_progress, 0);
}

TEST_F(import_run, a_label_file_behind_a_link_takes_the_import_without_an_error) {
    start_loaded(1);
    std::filesystem::create_directory(s().dir() / "kept");
    std::filesystem::rename(s().dir() / "labdb0.ldb", s().dir() / "kept/labels.ldb");
    // The target is relative to the directory that holds the link.
    std::filesystem::create_symlink("kept/labels.ldb", s().dir() / "labdb0.ldb");
    s().write_file("people.txt", text_file({"Ann", "Bob"}));
    import('P', 1, {{ 1, { 1 } }});
    EXPECT_FALSE(screen_shows("[ Error ]")) << s().dump();
    // The file is read under its real name: had the import replaced the link by a plain file, this
    // one would still hold the sample label alone.
    EXPECT_EQ(s().read_file("kept/labels.ldb"),
              sample_label_file(1) + records({imported({"Ann"}), imported({"Bob"})}));
    EXPECT_EQ(state().database.label_count, 3);
}

}  // namespace
