/*
 * Checks the label file functions through their return values, the shared program state and the
 * exact bytes on disk. Labels pass through state().database.current_record: read_label fills it,
 * write_label stores it, and both take a label number counted from 1 and return 1 on success or 0
 * on failure. count_labels turns the file's size into label_count. These three take no file name,
 * so they depend on the name set beforehand in the state, while open_label_file is given its name
 * and creates the file if needed.
 */
#include "database/label_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "label_samples.h"
#include "scratch_directory.h"
#include "shell/program_state.h"

namespace {

using database_test::record_bytes;
using database_test::same_label;
using database_test::sample_label;
using database_test::sample_label_file;

class label_file : public database_test::scratch_directory {
  protected:
    void SetUp() override {
        scratch_directory::SetUp();
        // Every test below spells out "labdb4.ldb", so this 4 must stay in step with those
        // literals. Overriding SetUp replaces the base version, hence the explicit call before
        // this line.
        database::make_label_file_name(4);
    }
    shell::program_state& state() { return shell::state(); }
};

TEST_F(label_file, names_follow_the_slot_number) {
    EXPECT_EQ(database::label_file_name_for(0), "labdb0.ldb");
    EXPECT_EQ(database::label_file_name_for(99), "labdb99.ldb");
    // Unlike label_file_name_for, which returns a name, this call stores one in the state.
    database::make_label_file_name(12);
    EXPECT_EQ(state().database.label_file_name, "labdb12.ldb");
}

TEST_F(label_file, a_new_database_is_an_empty_file_with_no_label_1) {
    // A stale count of 9 makes the later 0 prove that count_labels really stored a result.
    state().database.label_count = 9;
    ASSERT_EQ(database::open_label_file("labdb4.ldb"), database::label_file_access::writable);
    database::count_labels();
    EXPECT_TRUE(std::filesystem::exists("labdb4.ldb"));
    EXPECT_EQ(read("labdb4.ldb"), "");
    EXPECT_EQ(state().database.label_count, 0);
    // Filled in beforehand so that a failed read can be seen to leave the current record alone.
    state().database.current_record = sample_label(3);
    EXPECT_EQ(database::read_label(1), 0);
    EXPECT_TRUE(same_label(state().database.current_record, sample_label(3)));
}

TEST_F(label_file, opening_an_existing_file_changes_nothing_and_counts_it) {
    write("labdb4.ldb", sample_label_file(3));
    ASSERT_EQ(database::open_label_file("labdb4.ldb"), database::label_file_access::writable);
    database::count_labels();
    EXPECT_EQ(state().database.label_count, 3);
    EXPECT_EQ(read("labdb4.ldb"), sample_label_file(3));
}

TEST_F(label_file, appending_to_an_empty_file_writes_record_1_at_byte_0) {
    ASSERT_EQ(database::open_label_file("labdb4.ldb"), database::label_file_access::writable);
    database::count_labels();
    state().database.current_record = sample_label(1);
    // Appending means writing at one past the count: here 0 + 1 gives label 1, at byte 0.
    EXPECT_EQ(database::write_label(state().database.label_count + 1), 1);
    EXPECT_EQ(read("labdb4.ldb"), record_bytes(sample_label(1)));
    database::count_labels();
    EXPECT_EQ(state().database.label_count, 1);
}

TEST_F(label_file, labels_are_read_and_rewritten_at_their_positions) {
    write("labdb4.ldb", sample_label_file(5));
    // No open_label_file call comes first: reading and writing need only the stored name and an
    // existing file.
    ASSERT_EQ(database::read_label(4), 1);
    EXPECT_TRUE(same_label(state().database.current_record, sample_label(4)));
    state().database.current_record = sample_label(40);
    ASSERT_EQ(database::write_label(2), 1);
    const std::string bytes = read("labdb4.ldb");
    ASSERT_EQ(bytes.size(), 5 * database::label_record_size);
    // Label n starts at byte (n - 1) * 283, so label 2 covers bytes 283 to 565 and label 3 begins
    // at 566.
    EXPECT_EQ(bytes.substr(283, 283), record_bytes(sample_label(40)));
    EXPECT_EQ(bytes.substr(0, 283), record_bytes(sample_label(1)));
    EXPECT_EQ(bytes.substr(566), sample_label_file(5).substr(566));
}

TEST_F(label_file, a_partial_record_at_the_end_is_neither_counted_nor_read) {
    // This makes 2 * 283 + 100 = 666 bytes, which hold two whole records and a remainder that must
    // not count as a third.
    write("labdb4.ldb", sample_label_file(2) + std::string(100, 'P'));
    database::count_labels();
    EXPECT_EQ(state().database.label_count, 2);
    state().database.current_record = sample_label(9);
    EXPECT_EQ(database::read_label(3), 0);
    EXPECT_TRUE(same_label(state().database.current_record, sample_label(9)));
    // Appending label 3 writes a whole record over the partial one.
    EXPECT_EQ(database::write_label(3), 1);
    EXPECT_EQ(read("labdb4.ldb"), sample_label_file(2) + record_bytes(sample_label(9)));
}

TEST_F(label_file, no_position_beyond_the_end_is_written) {
    write("labdb4.ldb", sample_label_file(2));
    state().database.current_record = sample_label(9);
    // With two labels in the file, 3 is the highest number that can be written; 4 would leave a
    // gap of one record.
    EXPECT_EQ(database::write_label(4), 0);
    EXPECT_EQ(database::write_label(0), 0);
    EXPECT_EQ(database::write_label(-3), 0);
    EXPECT_EQ(read("labdb4.ldb"), sample_label_file(2));
}

TEST_F(label_file, records_without_nuls_are_cut_at_each_field_width) {
    write("labdb4.ldb", std::string(283, 'W'));
    ASSERT_EQ(database::read_label(1), 1);
    // With no NUL in the data, only the field widths end the strings. The last byte of each field
    // goes to the terminator, leaving 9, 39 and 2 characters.
    EXPECT_EQ(std::string(state().database.current_record.keys[2]), std::string(9, 'W'));
    EXPECT_EQ(std::string(state().database.current_record.lines[4]), std::string(39, 'W'));
    EXPECT_EQ(std::string(state().database.current_record.copies), "WW");
}

// A label file that has gone behind the program's back, or that is not a file at all.
enum class lost_file { missing, directory, device };

class label_file_lost : public label_file, public ::testing::WithParamInterface<lost_file> {};

TEST_P(label_file_lost, every_operation_returns_0_and_changes_nothing) {
    switch (GetParam()) {
        case lost_file::missing:
            break;
        case lost_file::directory:
            std::filesystem::create_directory("labdb4.ldb");
            // An entry inside keeps the directory from being removed as an empty one.
            std::filesystem::create_directory("labdb4.ldb/inside");
            break;
        case lost_file::device:
            // Reading /dev/zero yields as many zero bytes as requested, so a failure here cannot
            // come from running out of data.
            std::filesystem::create_symlink("/dev/zero", "labdb4.ldb");
            break;
    }
    state().database.label_count = 6;
    state().database.current_record = sample_label(6);
    EXPECT_EQ(database::read_label(1), 0);
    EXPECT_EQ(database::write_label(1), 0);
    // With the count preset to 6, label 7 is the append position, so this covers appending as
    // label 1 covers rewriting.
    EXPECT_EQ(database::write_label(7), 0);
    database::count_labels();
    EXPECT_EQ(state().database.label_count, 6);
    EXPECT_TRUE(same_label(state().database.current_record, sample_label(6)));
    // The missing case is left out because opening a missing file creates it and reports it
    // writable.
    if (GetParam() != lost_file::missing) {
        EXPECT_EQ(database::open_label_file("labdb4.ldb"), database::label_file_access::unusable);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, label_file_lost,
                         ::testing::Values(lost_file::missing, lost_file::directory,
                                           lost_file::device));

}  // namespace
