// The label commands through their keys: what the label window shows and what lands in the
// label file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "label_screen.h"

namespace {

using namespace database_test;
using harness::key_for;

// Delete and Jump have no name here: the tests press them as Ctrl-D and Ctrl-J.
constexpr kit::key_code add_key = keys::function_key(2);
constexpr kit::key_code edit_key = keys::function_key(5);
constexpr kit::key_code forward_key = keys::function_key(4);
constexpr kit::key_code back_key = keys::function_key(3);
constexpr kit::key_code mark_key = keys::function_key(7);

// Tabs from line 1 to each later field of the label form.
constexpr int tabs_to_key1 = 6;
constexpr int tabs_to_copies = 10;

// The record the Add and Edit forms store: text blank-padded to each field's width.
std::string form_record(const std::string& line1, const std::string& key1,
                        const std::string& copies) {
    std::string bytes = padded(key1, 9) + '\0';
    for (int key = 2; key <= 4; ++key)
        bytes += std::string(9, ' ') + '\0';
    bytes += padded(line1, 39) + '\0';
    for (int line = 2; line <= 6; ++line)
        bytes += std::string(39, ' ') + '\0';
    // Copies is taken as given, not padded, so callers must pass both characters, as in "01" or "7
    // ". The record then comes to 4 * 10 + 6 * 40 + 3 = 283 bytes.
    return bytes + copies + '\0';
}

// Sample label n as the Edit form stores it with line 1 changed: every field blank-padded.
std::string edited_sample(int n, const std::string& line1) {
    // The fields are spans into this local copy, so filling them below changes the bytes returned
    // at the end.
    core::label_record label = sample_label(n);
    set_text(label.lines[0], core::line_width, line1);
    for (std::span<char> field : core::label_fields(label)) {
        // Blanks go from the end of the text up to, but not over, the last byte, which stays the
        // terminator: "K2" in a 10-byte key gets blanks at offsets 2 to 8. Each field must hold a
        // terminator, or the range would start past its end.
        std::fill(field.begin() + strnlen(field.data(), field.size()), field.end() - 1, ' ');
    }
    return record_bytes(label);
}

// Adds form typing to the shared label screen. The tests compare three views of a command: the
// label window, the state in memory and the bytes of the label file.
class label_commands : public label_screen {
  protected:
    void tab(int count) {
        for (int i = 0; i < count; ++i)
            s().press(keys::tab);
    }
    // In a label form: types line 1, then key 1, and accepts the form.
    void fill_form(const std::string& line1, const std::string& key1) {
        s().type(line1);
        tab(tabs_to_key1);
        s().type(key1);
        s().press(keys::ctrl_enter);
    }
    // This reads slot 0 only; tests that load a second database read the files by name.
    std::string label_file() { return s().read_file("labdb0.ldb"); }
};

TEST_F(label_commands, add_on_an_empty_database_stores_label_1) {
    start_loaded(0);
    EXPECT_EQ(number(), "     0");
    s().press(add_key);
    // The form already shows the number the new label would get, count + 1, while the count is
    // still 0.
    EXPECT_EQ(number(), "     1");
    EXPECT_EQ(s().text(label_row, label_col + 29, 2), "01");
    EXPECT_EQ(state().database.form_in_progress, 1);
    fill_form("Ann Smith", "SMITH");
    EXPECT_TRUE(screen_shows("  Do you wish to add")) << s().dump();
    EXPECT_TRUE(screen_shows("     this label?"));
    EXPECT_TRUE(screen_shows("        (Y/N)"));
    s().press(keys::enter);  // Enter means Y
    // The whole file is compared, so a stray byte before or after the one record would fail here
    // as well.
    EXPECT_EQ(label_file(), form_record("Ann Smith", "SMITH", "01"));
    EXPECT_EQ(state().database.label_count, 1);
    EXPECT_EQ(state().database.current_label, 1);
    EXPECT_EQ(number(), "     1");
    EXPECT_EQ(line(1), padded("Ann Smith", 40));
    EXPECT_EQ(key(1), padded("SMITH", 10));
    EXPECT_EQ(copies(), "  01");
    EXPECT_FALSE(screen_shows("Do you wish"));
    EXPECT_EQ(state().database.form_in_progress, 0);
}

// Two adds in a row show that nothing typed into the first form, neither its text nor its copies,
// carries over into the second.
TEST_F(label_commands, every_add_starts_blank_with_copies_01) {
    start_loaded(0);
    s().press(add_key);
    s().type("First");
    tab(tabs_to_copies);
    s().type("7");  // the first key typed in copies clears it
    s().press(keys::ctrl_enter);
    s().press(key_for('y'));
    // The 7 replaced the preset 01 instead of joining it, and the field was padded to its two
    // characters.
    EXPECT_EQ(label_file(), form_record("First", "", "7 "));

    s().press(add_key);
    EXPECT_EQ(number(), "     2");
    EXPECT_EQ(line(1), std::string(40, ' '));
    EXPECT_EQ(s().text(label_row, label_col + 29, 2), "01");
    fill_form("Second", "TWO");
    // The capital letter is accepted just like the small one used for the first label.
    s().press(key_for('Y'));
    // The second record is appended after byte 283 and the first stays byte for byte as it was.
    EXPECT_EQ(label_file(), form_record("First", "", "7 ") + form_record("Second", "TWO", "01"));
    EXPECT_EQ(state().database.current_label, 2);
    EXPECT_EQ(number(), "     2");
}

// With both characters of copies typed, plain Enter does what Ctrl-Enter does elsewhere and opens
// the question.
TEST_F(label_commands, enter_after_a_full_copies_field_asks_the_question) {
    start_loaded(0);
    s().press(add_key);
    s().type("Two copies");
    tab(tabs_to_copies);
    s().type("02");
    s().press(keys::enter);
    EXPECT_TRUE(screen_shows("  Do you wish to add")) << s().dump();
    s().press(key_for('y'));
    EXPECT_EQ(label_file(), form_record("Two copies", "", "02"));
}

TEST_F(label_commands, add_answered_no_or_left_with_esc_stores_nothing) {
    for (kit::key_code answer : {key_for('n'), key_for('N'), keys::escape}) {
        start_loaded(3);
        // Standing on label 2 shows that a dropped Add returns to the label that was current, not
        // to the first or the last one.
        s().press(forward_key);
        s().press(add_key);
        fill_form("Never stored", "NO");
        s().press(answer);
        EXPECT_EQ(label_file(), sample_label_file(3));
        EXPECT_EQ(state().database.label_count, 3);
        expect_sample_shown(2);
        EXPECT_EQ(state().database.form_in_progress, 0);
    }
}

// Here Esc comes while the form is still open, so the question must not appear at all.
TEST_F(label_commands, esc_in_the_add_form_puts_the_current_label_back) {
    start_loaded(2);
    s().press(add_key);
    s().type("Abandoned");
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("Do you wish"));
    expect_sample_shown(1);
    EXPECT_EQ(label_file(), sample_label_file(2));
    EXPECT_EQ(state().database.form_in_progress, 0);
}

// The middle label of three is edited, so a write at the wrong offset would damage a neighbour
// that is checked too.
TEST_F(label_commands, edit_answered_yes_rewrites_the_label_in_place) {
    start_loaded(3);
    s().press(forward_key);
    s().press(edit_key);
    EXPECT_EQ(line(1).substr(0, 6), "Name 2");
    s().press(keys::ctrl_u);  // blank line 1 from the cursor on
    s().type("Changed");
    s().press(keys::ctrl_enter);
    EXPECT_TRUE(screen_shows(" Do you wish to edit")) << s().dump();
    s().press(keys::enter);
    const std::string bytes = label_file();
    // The size is asserted first because substr below throws if the file is shorter than 566
    // bytes.
    ASSERT_EQ(bytes.size(), 3 * 283u);
    EXPECT_EQ(bytes.substr(0, 283), record_bytes(sample_label(1)));
    EXPECT_EQ(bytes.substr(283 + 40, 40), padded("Changed", 39) + '\0');
    // Key 1 was not touched, yet it is stored blank-padded: accepting the form rewrites every
    // field at full width.
    EXPECT_EQ(bytes.substr(0 + 283, 10), padded("K2", 9) + '\0');
    EXPECT_EQ(bytes.substr(566), record_bytes(sample_label(3)));
    EXPECT_EQ(line(1), padded("Changed", 40));
    EXPECT_EQ(number(), "     2");
}

// The form has already been accepted here, so the typed text is on the screen and has to be
// replaced from the stored label.
TEST_F(label_commands, edit_answered_no_or_esc_shows_the_stored_label_again) {
    for (kit::key_code answer : {key_for('n'), keys::escape}) {
        start_loaded(3);
        s().press(edit_key);
        s().press(keys::ctrl_u);
        s().type("Thrown away");
        s().press(keys::ctrl_enter);
        s().press(answer);
        expect_sample_shown(1);
        EXPECT_EQ(label_file(), sample_label_file(3));
        EXPECT_EQ(state().database.form_in_progress, 0);
    }
}

TEST_F(label_commands, esc_in_the_edit_form_changes_nothing) {
    start_loaded(1);
    s().press(edit_key);
    s().type("Typed over");
    s().press(keys::escape);
    expect_sample_shown(1);
    EXPECT_EQ(label_file(), sample_label_file(1));
}

// Step, jump, search and load keep working inside the label forms and questions; the edits
// still belong to the label they were made on, and a delete asked about a label that has
// gone away meanwhile deletes nothing.
struct key_in_a_form {
    // This becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* what;
    std::vector<kit::key_code> keys;
    int current_after;  // the label current after the keys
};

// Each row starts from label 1 of three, so no expected label equals the one being edited.
const key_in_a_form keys_in_a_form[] = {
    {"StepForward", {forward_key}, 2},
    {"Jump", {keys::ctrl_j, key_for('3'), keys::enter}, 3},
    {"NextMatching", {keys::function_key(10)}, 2},
};

class keys_inside_the_edit_form : public label_commands,
                                  public ::testing::WithParamInterface<key_in_a_form> {};

// The edit form remembers the label it was opened on. Moving to another label while it is open
// changes what is current afterwards, but not where the text is stored.
TEST_P(keys_inside_the_edit_form, keep_the_edits_on_the_label_they_were_made_on) {
    start_loaded(3);
    s().press(edit_key);
    s().press(keys::ctrl_u);
    s().type("Changed");
    for (kit::key_code key : GetParam().keys)
        s().press(key);
    // The form must still be open after the keys, or this would have nothing to accept.
    s().press(keys::ctrl_enter);
    s().press(keys::enter);  // Y
    // Only the first 283 bytes differ, even in the Jump case, where label 3 is current when the
    // form is accepted.
    EXPECT_EQ(label_file(), edited_sample(1, "Changed") + sample_label_file(3).substr(283));
    EXPECT_EQ(state().database.current_label, GetParam().current_after);
    expect_sample_shown(GetParam().current_after);
    EXPECT_EQ(state().database.form_in_progress, 0);
}

INSTANTIATE_TEST_SUITE_P(cases, keys_inside_the_edit_form, ::testing::ValuesIn(keys_in_a_form),
                         [](const auto& test_case) { return std::string(test_case.param.what); });

// The same rule holds across databases: the text goes to label 2 of slot 0 although slot 1 is
// loaded when the form is accepted.
TEST_F(label_commands, an_edit_whose_database_was_changed_meanwhile_stays_with_its_own) {
    start();
    // The position in the directory decides the label file: Alpha is slot 0 with labdb0.ldb, Empty
    // is slot 1 with labdb1.ldb.
    s().write_file("dirs.qbp", directory_with({"Alpha", "Empty"}));
    s().write_file("labdb0.ldb", sample_label_file(2));
    s().write_file("labdb1.ldb", "");
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    // Editing label 2 rather than 1 shows that the label number is kept along with the database.
    s().press(forward_key);
    s().press(edit_key);
    s().press(keys::ctrl_u);
    s().type("Changed");
    s().press(keys::ctrl_l);  // load the empty database from inside the form
    s().press(keys::down);
    s().press(keys::enter);
    s().press(keys::ctrl_enter);
    s().press(keys::enter);
    EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(1) + edited_sample(2, "Changed"));
    EXPECT_EQ(s().read_file("labdb1.ldb"), "");
    EXPECT_EQ(state().database.loaded_slot, 1);
    // The window follows the database now loaded, which is empty, and does not show the label just
    // stored.
    EXPECT_EQ(number(), "     0");
    EXPECT_EQ(line(1), std::string(40, ' '));
    EXPECT_FALSE(screen_shows("[ Error ]"));
}

TEST_F(label_commands, a_delete_whose_label_went_away_meanwhile_deletes_nothing) {
    start();
    s().write_file("dirs.qbp", directory_with({"Alpha", "Empty"}));
    s().write_file("labdb0.ldb", sample_label_file(2));
    s().write_file("labdb1.ldb", "");
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    s().press(keys::ctrl_d);
    s().press(keys::ctrl_l);  // load the empty database from inside the question
    s().press(keys::down);
    s().press(keys::enter);
    // The question was asked about label 1 of Alpha. With Empty loaded, the Y must reach neither
    // file: Alpha keeps both labels and Empty stays empty.
    s().press(key_for('y'));
    EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(2));
    EXPECT_EQ(s().read_file("labdb1.ldb"), "");
    EXPECT_EQ(state().database.label_count, 0);
    EXPECT_EQ(state().database.current_label, 0);
    EXPECT_EQ(number(), "     0");
    EXPECT_FALSE(screen_shows("Do you wish to zap"));
    EXPECT_EQ(state().database.form_in_progress, 0);
}

// The keys are swallowed without an error box or a question, and the form keeps its text and
// cursor: "abc" and "def" end up joined in one line.
TEST_F(label_commands, add_edit_and_delete_are_ignored_inside_a_label_form) {
    start_loaded(2);
    s().press(add_key);
    s().type("abc");
    for (kit::key_code key : {add_key, edit_key, keys::ctrl_d})
        s().press(key);
    EXPECT_FALSE(screen_shows("[ Error ]"));
    EXPECT_FALSE(screen_shows("Do you wish"));
    s().type("def");
    s().press(keys::ctrl_enter);
    s().press(key_for('y'));
    EXPECT_EQ(label_file().substr(2 * 283 + 40, 40), padded("abcdef", 39) + '\0');
    EXPECT_EQ(state().database.label_count, 3);
}

// Marks belong to label numbers, not to label contents. Mark 4 is set, label 3 is deleted, and the
// mark is then found on the former label 5, which has moved up to number 4.
TEST_F(label_commands, delete_label_3_of_5_keeps_marks_with_their_numbers) {
    start_loaded(5);
    jump_to("4");
    s().press(mark_key);
    s().press(back_key);
    expect_sample_shown(3);
    s().press(keys::ctrl_d);
    EXPECT_TRUE(screen_shows("  Do you wish to zap")) << s().dump();
    s().press(keys::enter);
    // Labels 1, 2, 4 and 5 remain in their old order, with no gap where label 3 was.
    EXPECT_EQ(label_file(),
              sample_label_file(2) + record_bytes(sample_label(4)) + record_bytes(sample_label(5)));
    EXPECT_FALSE(s().file_exists("TEMP.QBP"));
    EXPECT_EQ(state().database.label_count, 4);
    // Label 3 is now the former label 4, unmarked; label 4 (the former 5) has the mark of 4.
    EXPECT_EQ(number(), "     3");
    EXPECT_EQ(key(1), padded("K4", 10));
    EXPECT_EQ(mark(), "No ");
    s().press(forward_key);
    EXPECT_EQ(number(), "     4");
    EXPECT_EQ(key(1), padded("K5", 10));
    EXPECT_EQ(mark(), "Yes");
    // The count stays 1 because the deleted label carried no mark.
    EXPECT_EQ(state().database.marked_count, 1);
}

// The current number 5 would lie past the new count of 4, so it falls back to 4.
TEST_F(label_commands, deleting_the_last_label_shows_the_new_last_one) {
    start_loaded(5);
    jump_to("5");
    s().press(keys::ctrl_d);
    s().press(key_for('y'));
    EXPECT_EQ(label_file(), sample_label_file(4));
    EXPECT_EQ(state().database.current_label, 4);
    expect_sample_shown(4);
}

TEST_F(label_commands, deleting_the_only_label_leaves_label_0_blank) {
    start_loaded(1);
    s().press(keys::ctrl_d);
    s().press(key_for('y'));
    EXPECT_EQ(label_file(), "");
    // The file is emptied, not removed, so the database still exists with no labels in it.
    EXPECT_TRUE(s().file_exists("labdb0.ldb"));
    EXPECT_EQ(state().database.label_count, 0);
    EXPECT_EQ(state().database.current_label, 0);
    EXPECT_EQ(number(), "     0");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(key(n), std::string(10, ' ')) << n;
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(line(n), std::string(40, ' ')) << n;
    EXPECT_EQ(copies(), "    ");
    EXPECT_EQ(state().database.form_in_progress, 0);
}

// Label 2 must still be current afterwards, so a refused delete does not move the user either.
TEST_F(label_commands, delete_answered_no_or_esc_keeps_every_label) {
    for (kit::key_code answer : {key_for('n'), keys::escape}) {
        start_loaded(3);
        s().press(forward_key);
        s().press(keys::ctrl_d);
        s().press(answer);
        EXPECT_EQ(label_file(), sample_label_file(3));
        EXPECT_EQ(state().database.label_count, 3);
        expect_sample_shown(2);
        EXPECT_EQ(state().database.form_in_progress, 0);
    }
}

TEST_F(label_commands, stepping_stops_silently_at_both_ends) {
    start_loaded(3);
    s().press(back_key);
    expect_sample_shown(1);
    EXPECT_FALSE(screen_shows("[ Error ]"));
    s().press(forward_key);
    s().press(forward_key);
    expect_sample_shown(3);
    // Two steps already reached label 3 of 3; this third one must neither wrap round to label 1
    // nor open an error box.
    s().press(forward_key);
    expect_sample_shown(3);
    EXPECT_FALSE(screen_shows("[ Error ]"));
    s().press(back_key);
    expect_sample_shown(2);
}

TEST_F(label_commands, stepping_in_an_empty_database_does_nothing) {
    start_loaded(0);
    s().press(forward_key);
    s().press(back_key);
    EXPECT_EQ(number(), "     0");
    EXPECT_FALSE(screen_shows("[ Error ]"));
}

TEST_F(label_commands, jump_answers_are_kept_within_the_database) {
    struct jump_case {
        std::string typed;
        kit::key_code ending;
        int shown;
    };
    // Answers below 1 give the first label and answers above the count give the last: 0 gives 1,
    // 9999 gives 20. An empty answer also gives 1. Esc drops the typed 12 and counts as an empty
    // answer. Leading zeros do not change the number, so 0017 is 17.
    const jump_case cases[] = {
        {"0", keys::enter, 1},     {"", keys::enter, 1},    {"12", keys::escape, 1},
        {"9999", keys::enter, 20}, {"17", keys::enter, 17}, {"0017", keys::enter, 17},
    };
    for (const jump_case& c : cases) {
        start_loaded(20);
        // Starting from label 10, which no row expects, shows that each answer really moves, even
        // the one ended with Esc.
        jump_to("10");
        s().press(keys::ctrl_j);
        EXPECT_TRUE(screen_shows("What label do you want")) << s().dump();
        EXPECT_TRUE(screen_shows("     to jump to?"));
        s().type(c.typed);
        s().press(c.ending);
        EXPECT_FALSE(screen_shows("What label do you want"));
        expect_sample_shown(c.shown);
        EXPECT_EQ(state().database.current_label, c.shown) << c.typed;
    }
}

TEST_F(label_commands, jump_takes_at_most_four_digits) {
    start_loaded(20);
    s().press(keys::ctrl_j);
    s().type("1x5");
    s().type("123");  // "15" + "12": the fifth digit is not taken
    s().press(keys::enter);
    // The number typed is far above the 20 labels, so the last one is shown.
    expect_sample_shown(20);
}

TEST_F(label_commands, mark_then_unmark_returns_the_count) {
    start_loaded(3);
    s().press(mark_key);
    EXPECT_EQ(mark(), "Yes");
    EXPECT_EQ(state().database.marked_count, 1);
    // Only the first three characters are compared; the blanks after the digit show that no second
    // digit is left there.
    EXPECT_EQ(marked_shown().substr(0, 3), "1  ");
    s().press(forward_key);
    s().press(mark_key);
    EXPECT_EQ(marked_shown().substr(0, 3), "2  ");
    // The same key takes the mark off again, and only from label 2: label 1 is still marked when
    // stepped back to.
    s().press(mark_key);
    EXPECT_EQ(mark(), "No ");
    EXPECT_EQ(state().database.marked_count, 1);
    EXPECT_EQ(marked_shown().substr(0, 3), "1  ");
    s().press(back_key);
    EXPECT_EQ(mark(), "Yes");
}

TEST_F(label_commands, unmark_all_clears_every_mark_without_a_database) {
    start_loaded(3);
    s().press(mark_key);
    unmark_all_command();
    EXPECT_EQ(mark(), "No ");
    EXPECT_EQ(state().database.marked_count, 0);

    start();
    // The mark is put into the state directly, because the mark key refuses to work while no
    // database is loaded.
    state().database.marks[7] = 1;
    state().database.marked_count = 1;
    unmark_all_command();
    EXPECT_EQ(state().database.marked_count, 0);
    // Both the flag and the count have to be cleared; a count of 0 with the flag still set would
    // bring the mark back on screen.
    EXPECT_EQ(state().database.marks[7], 0);
    EXPECT_EQ(mark(), "No ");
    EXPECT_FALSE(screen_shows("[ Error ]"));
}

// Marking labels 5002 and 5003 and then stepping back checks that each keeps its own mark above
// 5000.
TEST_F(label_commands, labels_beyond_5000_can_be_marked) {
    start_loaded(5003);
    jump_to("5002");
    s().press(mark_key);
    s().press(forward_key);
    s().press(mark_key);
    EXPECT_EQ(mark(), "Yes");
    s().press(back_key);
    EXPECT_EQ(number(), "  5002");
    EXPECT_EQ(mark(), "Yes");
    EXPECT_EQ(state().database.marked_count, 2);
    EXPECT_EQ(marked_shown().substr(0, 3), "2  ");
}

TEST_F(label_commands, every_command_refuses_without_a_database) {
    const kit::key_code commands[] = {add_key,  keys::ctrl_d, edit_key,    forward_key,
                                      back_key, mark_key,     keys::ctrl_j};
    start();
    for (kit::key_code command : commands) {
        s().press(command);
        expect_refusal("No database has been loaded!");
    }
    // Refused commands must not create the directory file as a side effect.
    EXPECT_FALSE(s().file_exists("dirs.qbp"));
    EXPECT_EQ(state().database.label_count, 0);
    EXPECT_EQ(state().database.marked_count, 0);
    EXPECT_EQ(state().database.form_in_progress, 0);
}

TEST_F(label_commands, delete_refuses_from_the_label_window) {
    // The error box opens two rows below the cursor of the active window: Delete makes the
    // label window active (cursor at its first inner cell, screen row 12, column 2) first.
    start();
    s().press(keys::ctrl_d);
    // Row 14 is the cursor row 12 plus two, in the same column 2. This cell is the corner of the
    // box, so the message is read one row down and one column in.
    EXPECT_EQ(s().text(14, 2, 1), "\xDA") << s().dump();
    EXPECT_EQ(s().text(15, 3, 29), " No database has been loaded!");
    s().press(keys::enter);
    start_loaded(0);
    s().press(keys::ctrl_d);
    EXPECT_EQ(s().text(15, 3, 31), " There are no labels to delete!") << s().dump();
    s().press(keys::enter);
    EXPECT_FALSE(screen_shows("[ Error ]"));
    s().press(keys::escape);
    EXPECT_TRUE(screen_shows("Files    Labels")) << s().dump();
}

// Add is not in the list because it works on an empty database and stores label 1.
TEST_F(label_commands, an_empty_database_refuses_what_needs_a_label) {
    struct refusal_case {
        kit::key_code key;
        const char* message;
    };
    const refusal_case cases[] = {
        {edit_key, "There is no label to edit!"},
        {keys::ctrl_d, "There are no labels to delete!"},
        {mark_key, "There is no label to mark!"},
        {keys::ctrl_j, "There are no labels to jump to!"},
    };
    // One session serves all four refusals, so each must leave the program ready for the next
    // command.
    start_loaded(0);
    for (const refusal_case& c : cases) {
        s().press(c.key);
        expect_refusal(c.message);
    }
    EXPECT_EQ(label_file(), "");
    EXPECT_EQ(state().database.form_in_progress, 0);
}

TEST_F(label_commands, a_refusal_throws_away_keys_typed_ahead) {
    start();
    // Both keys are queued before the program runs on, so the y is already waiting when the error
    // box opens. It must be dropped: the box stays up until the Enter pressed below.
    s().queue(keys::ctrl_d);
    s().queue(key_for('y'));
    s().settle();
    EXPECT_TRUE(screen_shows("No database has been loaded!"));
    s().press(keys::enter);
    EXPECT_FALSE(screen_shows("[ Error ]"));
}

}  // namespace
