// The import's start, its file picker with the drive and mask keys, and its refusals.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "import_screen.h"

namespace {

using namespace import_test;
namespace fs = std::filesystem;

// Drives the import through the keyboard from its start to the file list, the mask window and the
// drive list, and reads the results from the screen, the program's state and the label file. Each
// test starts the program, mostly with a sample database loaded, and then calls start_import.
// Other drives are directories below the session's own, handed over with set_roots. The tests also
// check what the import must leave alone: the labels, the current drive and directory, and the
// flag for a form in progress.
constexpr char people[] = "John\r\nSmith\r\nSMITHJ\r\n";

class import_picker : public import_screen {
  protected:
    // The error box with the message; its key goes on to what follows.
    void expect_box(const std::string& message) {
        EXPECT_TRUE(screen_shows("[ Error ]")) << s().dump();
        EXPECT_TRUE(screen_shows(message)) << s().dump();
        s().press(keys::enter);
    }
    bool drive_list_shown() { return screen_shows(" Pick drive "); }
    // The drives stand side by side on the first row inside the border, so one row of 20 cells
    // holds the five used here.
    std::string drive_list_text() { return s().text(drive_list_row + 1, drive_list_col + 1, 20); }
    // A directory beside the session's, standing for the root of another drive.
    std::string other_drive(const std::string& name) {
        const fs::path root = s().dir() / "drives" / name;
        fs::create_directories(root);
        return root.string();
    }
    // The main screen is back: the menu bar and the label window, no backdrop.
    void expect_main_screen() {
        EXPECT_FALSE(screen_shows("Pick file to import.")) << s().dump();
        EXPECT_EQ(s().text(0, 2, 5), "Files");
        EXPECT_EQ(state().database.form_in_progress, 0);
    }
};

TEST_F(import_picker, the_first_import_lists_every_file_and_a_mask_entered_stays_for_the_next) {
    start_loaded(1);
    s().write_file("people.txt", people);
    start_import();
    ASSERT_TRUE(file_list_shown()) << s().dump();
    EXPECT_TRUE(title_ends_with("*.*")) << list_title();
    EXPECT_EQ(s().text(24, 0, 40), " F1-Help    Change drive    change Mask ");
    // Columns 1, 12 and 35 are the F of F1, the C of Change and the M of Mask; these hot
    // characters have their own attribute, and column 3 shows the one for the rest of the row.
    EXPECT_EQ(s().attr(24, 1), 0x74);
    EXPECT_EQ(s().attr(24, 12), 0x74);
    EXPECT_EQ(s().attr(24, 35), 0x74);
    EXPECT_EQ(s().attr(24, 3), 0x70);
    EXPECT_EQ(s().cell(0, 0).ch, 0xB1);
    EXPECT_EQ(s().attr(0, 0), 0x31);
    EXPECT_TRUE(list_shows("dirs.qbp"));

    // The mask is turned into upper case for the title, yet it still matches the lower-case name
    // people.txt.
    set_mask("txt");
    EXPECT_TRUE(title_ends_with("*.TXT")) << list_title();
    EXPECT_TRUE(list_shows("people.txt"));
    EXPECT_FALSE(list_shows("dirs.qbp"));
    s().press(keys::escape);
    expect_main_screen();
    EXPECT_EQ(label_file(), database_test::sample_label_file(1));

    start_import();
    EXPECT_TRUE(title_ends_with("*.TXT")) << list_title();
}

TEST_F(import_picker, a_blank_mask_lists_files_without_an_extension_or_falls_back_to_every_file) {
    start_loaded(1);
    start_import();
    set_mask("   ");
    // The session has no file without an extension yet, so the blank mask matches nothing and is
    // replaced by "*". Once README exists, the same mask is kept and shown as "*.".
    expect_box(" No match found. ");
    EXPECT_TRUE(title_ends_with("*.*")) << list_title();
    EXPECT_STREQ(state().import.import_mask, "*");

    s().write_file("README", "x");
    set_mask("   ");
    EXPECT_TRUE(title_ends_with("*.")) << list_title();
    EXPECT_TRUE(list_shows("README"));
    EXPECT_FALSE(list_shows("dirs.qbp"));
}

TEST_F(import_picker, esc_in_the_mask_window_keeps_the_mask_before) {
    start_loaded(1);
    s().write_file("people.txt", people);
    start_import();
    set_mask("TXT");
    s().press(key_for('m'));
    EXPECT_TRUE(screen_shows("Enter mask *.")) << s().dump();
    s().type("DAT");
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("Enter mask *."));
    // DAT was typed but not entered, so both the list and the stored mask must still have TXT.
    EXPECT_TRUE(title_ends_with("*.TXT")) << list_title();
    EXPECT_STREQ(state().import.import_mask, "TXT");
    // Listing again (after Esc in the drive list) still uses it.
    s().press({key_for('c'), keys::escape});
    EXPECT_TRUE(title_ends_with("*.TXT")) << list_title();
}

TEST_F(import_picker, only_the_lower_case_c_opens_the_drive_list_with_one_entry_per_drive) {
    start_loaded(1);
    std::vector<std::string> roots = {other_drive("a"), other_drive("b"), s().dir().string(),
                                      other_drive("d"), other_drive("e")};
    // The position in the list gives the letter: the session's own directory is at index 2 and
    // becomes c:, which set_current then makes the current drive.
    s().drives().set_roots(roots);
    s().drives().set_current(2);
    start_import();
    // Upper-case letters belong to the file list, where they pick a file, as choose('F') does for
    // far.txt. Taking C as the drive key would make names with that letter hard to reach.
    s().press(key_for('C'));
    EXPECT_FALSE(drive_list_shown()) << s().dump();
    s().press(key_for('c'));
    ASSERT_TRUE(drive_list_shown()) << s().dump();
    const std::string shown = drive_list_text();
    for (const char* drive : {"a:", "b:", "c:", "d:", "e:"})
        EXPECT_NE(shown.find(drive), std::string::npos) << drive << " in " << shown;
    EXPECT_EQ(shown.find("f:"), std::string::npos) << shown;
    // The bar starts on the drive the import began on.
    const int c_col = drive_list_col + 1 + int(shown.find("c:"));
    EXPECT_EQ(s().attr(drive_list_row + 1, c_col), 0x03);
    EXPECT_EQ(s().attr(drive_list_row + 1, drive_list_col + 1 + int(shown.find("a:"))), 0x30);
    // While the drive list is open, c and m are plain keys of the list.
    s().press(key_for('m'));
    EXPECT_FALSE(screen_shows("Enter mask"));
}

TEST_F(import_picker, a_file_on_another_drive_is_read_through_its_full_path) {
    start_loaded(1);
    const std::string far = other_drive("far");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the picker lists it.
    std::ofstream(far + "/far.txt") << "Far Away\r\nFARA\r\n";
    s().drives().set_roots({s().dir().string(), far});
    start_import();
    s().press(key_for('c'));
    s().press({keys::right, keys::enter});
    EXPECT_FALSE(drive_list_shown());
    EXPECT_TRUE(list_shows("far.txt")) << s().dump();
    EXPECT_FALSE(list_shows("dirs.qbp"));
    // Hot keys inside the list still find the database where it is.
    EXPECT_EQ(s().drives().current(), 0);
    // Picking a drive changes only what the list shows; neither the current drive nor the working
    // directory moves.
    EXPECT_EQ(fs::current_path(), s().dir());
    choose('F');
    EXPECT_TRUE(screen_shows("1> Far Away")) << s().dump();
    // Two lines to a record turn the two lines of far.txt into a single record, which is added
    // after the one sample label.
    choose_length(2);
    map({{1, {1}}, {7, {2}}});
    EXPECT_EQ(label_file(),
              database_test::sample_label_file(1) + records({imported({"Far Away"}, {"FARA"})}));
    EXPECT_EQ(s().drives().current(), 0);
    EXPECT_EQ(fs::current_path(), s().dir());
    // The next import lists the starting drive again.
    start_import();
    EXPECT_TRUE(list_shows("dirs.qbp")) << s().dump();
}

TEST_F(import_picker, a_drive_without_files_or_esc_in_the_drive_list_lists_the_starting_drive) {
    start_loaded(1);
    const std::string empty = other_drive("empty");
    // A drive that holds only a directory counts as one without files and gets the "Drive not
    // ready" box.
    fs::create_directory(empty + "/only_a_directory");
    s().drives().set_roots({s().dir().string(), empty});
    start_import();
    s().press(key_for('c'));
    s().press({keys::right, keys::enter});
    expect_box(" Drive not ready ");
    EXPECT_TRUE(list_shows("dirs.qbp")) << s().dump();
    EXPECT_EQ(state().import.picker_drive, 0);

    // The bar has already moved to the other drive here, but Esc drops that choice.
    s().press({key_for('c'), keys::right, keys::escape});
    EXPECT_FALSE(drive_list_shown());
    EXPECT_TRUE(list_shows("dirs.qbp")) << s().dump();
    EXPECT_EQ(fs::current_path(), s().dir());
}

TEST_F(import_picker, esc_in_the_file_list_leaves_everything_as_it_was) {
    start_loaded(2);
    // Label 2 is made current so that an import which reset the position to the first label would
    // be noticed.
    s().press(keys::function_key(4));  // label 2 current
    start_import();
    s().press(keys::escape);
    expect_main_screen();
    EXPECT_EQ(label_file(), database_test::sample_label_file(2));
    EXPECT_EQ(state().database.current_label, 2);
    expect_sample_shown(2);
}

TEST_F(import_picker, a_directory_that_cannot_be_entered_ends_in_a_message) {
    start_loaded(1);
    fs::create_directory(s().dir() / "gone");
    start_import();
    ASSERT_TRUE(list_shows("gone/")) << s().dump();
    // This only moves the bar to gone/. The directory has to vanish after it was listed and before
    // Enter tries to open it.
    s().press(key_for('G'));
    fs::remove(s().dir() / "gone");
    s().press(keys::enter);
    // Unlike a drive that is not ready, this failure ends the import instead of listing the
    // starting place again.
    expect_box(" Directory cannot be read. ");
    expect_main_screen();
}

TEST_F(import_picker, refusals) {
    // No database loaded: the box, and nothing else.
    start();
    start_import();
    expect_refusal("No database has been loaded");
    EXPECT_FALSE(file_list_shown());
    EXPECT_EQ(state().database.form_in_progress, 0);

    // Inside another form command: nothing at all.
    start_loaded(1);
    // Sets the flag directly, as if another form were open; the import must then return without a
    // list and without a box.
    state().database.form_in_progress = 1;
    start_import();
    EXPECT_FALSE(file_list_shown());
    EXPECT_FALSE(screen_shows("[ Error ]"));
}

TEST_F(import_picker, a_recording_in_progress_ends_and_the_import_goes_on) {
    start_loaded(1);
    state().macros.macro_recording = 1;
    start_import();
    // The refusal applies to the recording only: once its box is closed, the flag is cleared and
    // the file list opens.
    expect_refusal("Sorry, can't record macro's here.");
    EXPECT_EQ(state().macros.macro_recording, 0);
    EXPECT_TRUE(file_list_shown()) << s().dump();
}

}  // namespace
