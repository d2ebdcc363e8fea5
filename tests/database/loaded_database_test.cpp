// The loaded database's label file as the label commands use it: label n read into memory,
// the count kept, both left as they were when the file cannot give them.
#include "database/loaded_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "label_samples.h"
#include "scratch_directory.h"
#include "shell/program_state.h"

namespace {

using database_test::same_label;
using database_test::sample_label;
using database_test::sample_label_file;

class loaded_database : public database_test::scratch_directory {
  protected:
    void SetUp() override {
        // The base goes first: it makes the fresh program state that the file name below is then
        // written into.
        scratch_directory::SetUp();
        database::make_label_file_name(4);
    }
    shell::program_state& state() { return shell::state(); }
};

TEST_F(loaded_database, the_label_file_is_named_for_the_slot) {
    EXPECT_EQ(state().database.label_file.name, "labdb4.ldb");
    // The slot number goes in without padding: 4 gives one digit, 12 gives two.
    database::make_label_file_name(12);
    EXPECT_EQ(state().database.label_file.name, "labdb12.ldb");
}

TEST_F(loaded_database, a_label_is_read_into_memory_and_the_labels_counted) {
    write("labdb4.ldb", sample_label_file(5));
    database::count_labels();
    EXPECT_EQ(state().database.label_count, 5);
    ASSERT_TRUE(database::read_into_memory(4));
    EXPECT_TRUE(same_label(state().database.current_record, sample_label(4)));
}

TEST_F(loaded_database, a_label_the_file_does_not_hold_leaves_memory_as_it_was) {
    // Two whole labels and then 100 bytes of a third: a label takes 283, so label 3 is begun but
    // cut short.
    write("labdb4.ldb", sample_label_file(2) + std::string(100, 'P'));
    // Set beforehand so that a part of label 3 copied into the record would show in the last
    // check.
    state().database.current_record = sample_label(9);
    EXPECT_FALSE(database::read_into_memory(3));
    EXPECT_TRUE(same_label(state().database.current_record, sample_label(9)));
}

TEST_F(loaded_database, a_lost_label_file_leaves_the_count_and_the_label) {
    // A directory takes the file's name, so the name exists but gives no labels. The 6 and the
    // sample set next would betray a count reset to 0 or a cleared record.
    std::filesystem::create_directory("labdb4.ldb");
    state().database.label_count = 6;
    state().database.current_record = sample_label(6);
    EXPECT_FALSE(database::read_into_memory(1));
    database::count_labels();
    EXPECT_EQ(state().database.label_count, 6);
    EXPECT_TRUE(same_label(state().database.current_record, sample_label(6)));
}

}  // namespace
