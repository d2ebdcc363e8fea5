// The Files menu commands: the directory list, naming, erasing and renaming databases.
#include <gtest/gtest.h>

#include <string>

#include "label_screen.h"

namespace {

using namespace database_test;
using harness::key_for;

// Exactly 29 characters, 4 spaces, 21 of text and 4 spaces, so that it compares equal both to an
// entry in the file and to a full row of the list.
const std::string free_entry = "    UNUSED DIRECTORY SLOT    ";

// The directory list: interior rows 5-19 from column 11, one column of 29-character names.
constexpr int list_top = 5, list_rows = 15, list_col = 11;

// Each test drives the program by key presses and checks what follows in up to three places: the
// screen, the program's state and the files in its directory. A test must call start() or
// start_loaded() itself before it presses a key. Files written after start() still count, because
// the commands read the directory when they open its list.
class database_commands : public label_screen {
  protected:
    // Entries follow each other without separators, so slot 2 is bytes 58 to 86. The file is read
    // again at each call and shows what is on disk at that moment. A file that ends before the
    // slot's offset makes substr throw.
    std::string entry_on_disk(int slot) { return s().read_file("dirs.qbp").substr(slot * 29, 29); }
    // Moves the directory list's bar down to the slot and chooses it.
    void choose_slot(int slot) {
        // Counts from slot 0, so the list must have just been opened with its bar there; for slot
        // 0 no Down is sent.
        for (int i = 0; i < slot; ++i)
            s().press(keys::down);
        s().press(keys::enter);
    }
    // The row is a row of the screen, not a slot: row 0 is slot 0 only while the list has not
    // scrolled.
    std::string list_row(int row) { return s().text(list_top + row, list_col, 29); }
    // Names free slot 2 "Delta" by Rename, which leaves it no label file, then loads it: no
    // name is asked again.
    void rename_free_slot_2_and_load() {
        // Needs a running program and a directory in which slot 2 is free. On return the database
        // in slot 2 is loaded.
        rename_command();
        choose_slot(2);
        s().type("Delta");
        s().press(keys::enter);
        EXPECT_EQ(entry_on_disk(2), padded("Delta", 29));
        // Holds also when a label file lay in the free slot before: the rename must have taken it
        // away, not merely have created none.
        EXPECT_FALSE(s().file_exists("labdb2.ldb"));
        s().press(keys::ctrl_l);
        choose_slot(2);
        // The load goes by the entry: slot 2 no longer holds the free text, so it counts as named
        // although its label file is missing.
        EXPECT_FALSE(screen_shows("Please enter a name"));
    }
};

TEST_F(database_commands, the_first_load_creates_the_directory_and_names_the_database) {
    start();
    s().press(keys::ctrl_l);
    // 2958 is 102 entries of 29 bytes, two more than the 100 slots. Once a name is stored the file
    // is 2900 bytes, exactly 100 entries.
    EXPECT_EQ(s().read_file("dirs.qbp").size(), 2958u);
    EXPECT_TRUE(screen_shows("[ Database directory ]")) << s().dump();
    for (int row = 0; row < list_rows; ++row)
        EXPECT_EQ(list_row(row), free_entry) << row;
    EXPECT_EQ(s().attr(list_top, list_col), 0x47);  // the bar on slot 0
    EXPECT_EQ(s().attr(list_top + 1, list_col), 0x70);
    s().press(keys::enter);
    EXPECT_TRUE(screen_shows("Please enter a name for this database.")) << s().dump();
    EXPECT_EQ(s().attr(10, 21), 0x0E);  // the input area
    EXPECT_EQ(s().attr(10, 50), 0x0E);
    s().type("Customers");
    EXPECT_EQ(s().text(10, 21, 9), "Customers");
    s().press(keys::enter);
    EXPECT_FALSE(screen_shows("Please enter a name"));
    const std::string directory = s().read_file("dirs.qbp");
    // An assertion that stops the test, because the loop below reads up to slot 99 at offset 2871
    // and would throw on a shorter file.
    ASSERT_EQ(directory.size(), 2900u);
    EXPECT_EQ(directory.substr(0, 29), padded("Customers", 29));
    for (int slot = 1; slot < 100; ++slot)
        EXPECT_EQ(entry_on_disk(slot), free_entry) << slot;
    EXPECT_TRUE(s().file_exists("labdb0.ldb"));
    // Naming the database creates its label file at once, with no record in it; that is why the
    // label number below is 0 and all six lines are blank.
    EXPECT_EQ(s().read_file("labdb0.ldb"), "");
    EXPECT_EQ(state().database.loaded_slot, 0);
    EXPECT_EQ(state().database.loaded_name, padded("Customers", 29));
    // The Info window has room for 17 characters of the name, while the state and the directory
    // keep all 29.
    EXPECT_EQ(loaded_name_shown(), padded("Customers", 17));
    EXPECT_EQ(s().attr(info_row + 2, info_col + 19), 0x3E);
    EXPECT_EQ(number(), "     0");
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(line(n), std::string(40, ' '));
    EXPECT_EQ(mark(), "No ");
}

TEST_F(database_commands, all_100_slots_are_listed) {
    start();
    s().press(keys::ctrl_l);
    s().press(keys::end);
    // The list shows 15 rows, so it has to scroll for End to bring slot 99 onto the bottom row.
    EXPECT_EQ(s().attr(list_top + list_rows - 1, list_col), 0x47);
    s().press(keys::enter);
    s().type("Last");
    s().press(keys::enter);
    EXPECT_EQ(entry_on_disk(99), padded("Last", 29));
    EXPECT_TRUE(s().file_exists("labdb99.ldb"));
    EXPECT_EQ(state().database.label_file.name, "labdb99.ldb");
}

TEST_F(database_commands, a_name_takes_29_characters_and_not_a_30th) {
    start();
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    s().type("ABCDEFGHIJKLMNOPQRSTUVWXYZ012");  // 29
    s().type("3");
    // Reads 30 columns, one more than a name has, so that a 30th character echoed on the screen
    // would show up in place of the blank.
    EXPECT_EQ(s().text(10, 21, 30), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012 ");
    s().press(keys::enter);
    EXPECT_EQ(entry_on_disk(0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    // A 30th character written to the file would land on byte 29, the first byte of slot 1.
    EXPECT_EQ(entry_on_disk(1), free_entry);
    EXPECT_EQ(state().database.loaded_name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
}

// Esc does not cancel the load. It drops the typed text, stores 29 spaces as the name, and goes on
// to create the label file and load the database.
TEST_F(database_commands, esc_in_the_name_stores_a_blank_name) {
    start();
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    s().type("Dropped");
    s().press(keys::escape);
    EXPECT_EQ(entry_on_disk(0), std::string(29, ' '));
    EXPECT_TRUE(s().file_exists("labdb0.ldb"));
    EXPECT_EQ(state().database.loaded_slot, 0);
}

TEST_F(database_commands, loading_a_named_database_reads_label_1_and_clears_marks) {
    start_loaded(3);
    // Marks label 1 and moves on to label 2, so that both the cleared mark and the return to label
    // 1 are visible changes after the load.
    s().press(keys::function_key(7));
    s().press(keys::function_key(4));
    s().press(keys::ctrl_l);
    EXPECT_EQ(state().database.marked_count, 0);  // cleared before the list is shown
    EXPECT_EQ(list_row(0), padded("Customers", 29));
    s().press(keys::enter);
    EXPECT_FALSE(screen_shows("Please enter a name"));
    EXPECT_EQ(state().database.label_count, 3);
    expect_sample_shown(1);
    EXPECT_EQ(mark(), "No ");
}

TEST_F(database_commands, esc_in_the_list_keeps_the_database_but_clears_its_marks) {
    start_loaded(3);
    s().press(keys::function_key(7));
    s().press(keys::function_key(4));
    s().press(keys::ctrl_l);
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("[ Database directory ]"));
    EXPECT_EQ(state().database.loaded_slot, 0);
    EXPECT_EQ(state().database.marked_count, 0);
    // Label 2 is still the current one, since Esc loads nothing. The mark was set on label 1, so
    // the test steps back to it before reading the mark.
    expect_sample_shown(2);
    s().press(keys::function_key(3));
    EXPECT_EQ(mark(), "No ");
}

TEST_F(database_commands, a_damaged_label_file_loads_what_it_holds) {
    start();
    s().write_file("dirs.qbp", directory_with({"Damaged"}));
    // 290 bytes: one whole record of 283 and 7 bytes of a second. The count is 290 / 283 = 1, and
    // the incomplete tail is not offered as a label.
    s().write_file("labdb0.ldb", std::string(283, 'Q') + "partial");
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    EXPECT_EQ(state().database.label_count, 1);
    // The last byte of each field is not shown as text: a key of 10 bytes shows 9 characters, a
    // line of 40 shows 39, and the 3 bytes of copies show 2.
    EXPECT_EQ(key(1), std::string(9, 'Q') + " ");
    EXPECT_EQ(line(6), std::string(39, 'Q') + " ");
    EXPECT_EQ(copies(), "  QQ");
    s().press(keys::function_key(4));
    // There is no second label to move to, so the number stays at 1.
    EXPECT_EQ(number(), "     1");
}

TEST_F(database_commands, erasing_the_loaded_database_leaves_none_loaded) {
    start_loaded(2);
    erase_command();
    EXPECT_TRUE(screen_shows("[ Erase database ]")) << s().dump();
    EXPECT_TRUE(screen_shows("Please select the"));
    EXPECT_TRUE(screen_shows("Database to erase"));
    s().press(keys::enter);
    EXPECT_TRUE(screen_shows("You have selected")) << s().dump();
    EXPECT_TRUE(screen_shows(padded("Customers", 29)));
    EXPECT_TRUE(screen_shows("  to be erased."));
    EXPECT_TRUE(screen_shows("to erase, any other key"));
    s().press(key_for('y'));
    EXPECT_FALSE(screen_shows("[ Erase database ]"));
    EXPECT_FALSE(s().file_exists("labdb0.ldb"));
    EXPECT_EQ(entry_on_disk(0), free_entry);
    // The slot gets the free text back in place and nothing is cut out, so the slots after it keep
    // their offsets and their label file numbers.
    EXPECT_EQ(s().read_file("dirs.qbp").size(), 2900u);
    EXPECT_EQ(state().database.loaded_slot, database::no_database);
    EXPECT_EQ(state().database.label_count, 0);
    EXPECT_EQ(loaded_name_shown(), padded("NONE", 17));
    EXPECT_EQ(number(), "     0");
    EXPECT_EQ(line(1), std::string(40, ' '));
    // With no database loaded, each of these commands must answer with the refusal instead of
    // working on a label.
    for (kit::key_code command :
         {keys::function_key(2), keys::function_key(5), keys::ctrl_d, keys::function_key(4),
          keys::function_key(3), keys::function_key(7), keys::ctrl_j}) {
        s().press(command);
        expect_refusal("No database has been loaded!");
    }
}

TEST_F(database_commands, erasing_another_database_keeps_the_loaded_one) {
    start();
    s().write_file("dirs.qbp", directory_with({"Alpha", "Beta"}));
    // The two files differ in length, so that showing label 2 at the end proves the labels still
    // come from slot 0.
    s().write_file("labdb0.ldb", sample_label_file(2));
    s().write_file("labdb1.ldb", sample_label_file(1));
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    erase_command();
    choose_slot(1);
    // The capital letter confirms as well as the small one does.
    s().press(key_for('Y'));
    EXPECT_FALSE(s().file_exists("labdb1.ldb"));
    EXPECT_EQ(entry_on_disk(1), free_entry);
    EXPECT_EQ(state().database.loaded_slot, 0);
    EXPECT_EQ(state().database.label_file.name, "labdb0.ldb");
    EXPECT_EQ(loaded_name_shown(), padded("Alpha", 17));
    s().press(keys::function_key(4));
    expect_sample_shown(2);
}

TEST_F(database_commands, erase_answered_with_enter_n_or_esc_changes_nothing) {
    for (kit::key_code answer : {keys::enter, key_for('n'), keys::escape}) {
        // Started afresh for each answer, so that one answer cannot hide what another has changed.
        start_loaded(2);
        const std::string directory = s().read_file("dirs.qbp");
        erase_command();
        // This Enter picks slot 0 and the next key answers the question. In the first round that
        // answer is Enter too, so pressing Enter twice must not erase.
        s().press(keys::enter);
        s().press(answer);
        EXPECT_FALSE(screen_shows("[ Erase database ]"));
        EXPECT_EQ(s().read_file("dirs.qbp"), directory);
        EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(2));
        EXPECT_EQ(state().database.loaded_slot, 0);
        expect_sample_shown(1);
    }
}

TEST_F(database_commands, esc_in_the_erase_or_rename_list_changes_nothing) {
    start_loaded(1);
    const std::string directory = s().read_file("dirs.qbp");
    erase_command();
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("[ Erase database ]"));
    EXPECT_FALSE(screen_shows("Please select the"));
    rename_command();
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("[ Rename database ]"));
    EXPECT_FALSE(screen_shows("Please select the"));
    EXPECT_EQ(s().read_file("dirs.qbp"), directory);
    EXPECT_TRUE(s().file_exists("labdb0.ldb"));
    EXPECT_EQ(state().database.loaded_slot, 0);
}

TEST_F(database_commands, renaming_another_database_keeps_the_loaded_name) {
    start();
    s().write_file("dirs.qbp", directory_with({"Alpha", "Beta"}));
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    rename_command();
    EXPECT_TRUE(screen_shows("[ Rename database ]")) << s().dump();
    EXPECT_TRUE(screen_shows("Database to rename"));
    choose_slot(1);
    EXPECT_TRUE(screen_shows("Old name: Beta")) << s().dump();
    EXPECT_TRUE(screen_shows("Please enter the new name below..."));
    s().type("Gamma");
    s().press(keys::enter);
    EXPECT_FALSE(screen_shows("[ Rename database ]"));
    EXPECT_EQ(entry_on_disk(1), padded("Gamma", 29));
    EXPECT_EQ(entry_on_disk(0), padded("Alpha", 29));
    EXPECT_EQ(loaded_name_shown(), padded("Alpha", 17));
    // Beta was in the directory without a label file, and a rename does not create one.
    EXPECT_FALSE(s().file_exists("labdb1.ldb"));
}

TEST_F(database_commands, renaming_the_loaded_database_shows_the_new_name) {
    start_loaded(1);
    rename_command();
    s().press(keys::enter);
    s().type("Clients");
    s().press(keys::enter);
    EXPECT_EQ(entry_on_disk(0), padded("Clients", 29));
    EXPECT_EQ(state().database.loaded_name, padded("Clients", 29));
    EXPECT_EQ(loaded_name_shown(), padded("Clients", 17));
    // Renaming a slot that already has a name touches only the directory entry; its labels stay
    // byte for byte. Only a free slot loses its label file.
    EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(1));
}

TEST_F(database_commands, a_renamed_free_slot_loads_without_a_name_asked) {
    start();
    s().write_file("dirs.qbp", directory_with({"Alpha"}));
    rename_free_slot_2_and_load();
    // The helper has checked that the file was absent after the rename, so it is the load that
    // created it.
    EXPECT_TRUE(s().file_exists("labdb2.ldb"));
    EXPECT_EQ(state().database.loaded_slot, 2);
    EXPECT_EQ(loaded_name_shown(), padded("Delta", 17));
    EXPECT_EQ(number(), "     0");
}

// A free slot's label file holds no database's labels (a companion stopped after putting a new
// database's label file in place but before naming it in the directory leaves one): naming the
// slot, by Load or by Rename, starts its database empty.
TEST_F(database_commands, a_free_slot_named_starts_empty_whatever_label_file_it_had) {
    for (const bool by_rename : {false, true}) {
        SCOPED_TRACE(by_rename ? "rename" : "load");
        start();
        s().write_file("dirs.qbp", directory_with({"Alpha"}));
        s().write_file("labdb0.ldb", sample_label_file(1));
        // Three leftover labels in the free slot. If naming the slot kept this file, the new
        // database would open with a count of 3 instead of 0.
        s().write_file("labdb2.ldb", sample_label_file(3));
        if (by_rename) {
            // This way the leftover file goes at the rename and the load creates an empty one; in
            // the other branch the load itself has to empty it.
            rename_free_slot_2_and_load();
        } else {
            s().press(keys::ctrl_l);
            choose_slot(2);
            s().type("Delta");
            s().press(keys::enter);
            EXPECT_EQ(entry_on_disk(2), padded("Delta", 29));
        }
        EXPECT_EQ(s().read_file("labdb2.ldb"), "");
        EXPECT_EQ(state().database.loaded_slot, 2);
        EXPECT_EQ(state().database.label_count, 0);
        EXPECT_EQ(number(), "     0");
        EXPECT_EQ(line(1), std::string(40, ' '));
        // A named slot keeps its labels.
        EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(1));
    }
}

// As with the name asked by a load, Esc here is not a way back: the old name Alpha is lost and 29
// spaces take its place.
TEST_F(database_commands, esc_in_the_new_name_stores_a_blank_name) {
    start();
    s().write_file("dirs.qbp", directory_with({"Alpha"}));
    rename_command();
    s().press(keys::enter);
    s().type("Omega");
    s().press(keys::escape);
    EXPECT_EQ(entry_on_disk(0), std::string(29, ' '));
}

TEST_F(database_commands, the_directory_lists_and_changes_nothing) {
    start();
    directory_command();
    EXPECT_TRUE(screen_shows("[ Database directory ]"));
    // Listing creates a missing directory file just as a load does. The size stays 2958, not 2900,
    // because no name is stored afterwards.
    EXPECT_EQ(s().read_file("dirs.qbp").size(), 2958u);
    // Enter only closes this list; in the load's list the same key would choose slot 0 and ask for
    // its name.
    s().press(keys::enter);
    EXPECT_FALSE(screen_shows("[ Database directory ]"));
    directory_command();
    s().press(keys::escape);
    EXPECT_EQ(s().read_file("dirs.qbp").size(), 2958u);
    EXPECT_EQ(state().database.loaded_slot, database::no_database);
    EXPECT_FALSE(s().file_exists("labdb0.ldb"));
}

TEST_F(database_commands, a_directory_with_line_breaks_lists_its_names) {
    start();
    // Only 11 bytes, less than one entry of 29, so the names can be told apart only by their line
    // breaks. They are padded to 29 for the list, and slots beyond the end of the file are listed
    // as free.
    s().write_file("dirs.qbp", "Alpha\nBeta\n");
    directory_command();
    EXPECT_EQ(list_row(0), padded("Alpha", 29));
    EXPECT_EQ(list_row(1), padded("Beta", 29));
    EXPECT_EQ(list_row(2), free_entry);
}

}  // namespace
