// Disk faults in the middle of a command: the user is told, and the files and the state in
// memory stay as they were on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "label_screen.h"

namespace {

using namespace database_test;
using harness::key_for;
namespace fs = std::filesystem;

const std::string free_entry = "    UNUSED DIRECTORY SLOT    ";

class database_faults : public label_screen {
  protected:
    fs::path in_dir(const std::string& name) { return s().dir() / name; }
    // Every write to this name lands on a disk that is always full.
    void always_full(const std::string& name) { fs::create_symlink("/dev/full", in_dir(name)); }
    // The label file is taken away behind the program's back and something else put there.
    void replace_label_file_by_directory() {
        fs::remove(in_dir("labdb0.ldb"));
        fs::create_directories(in_dir("labdb0.ldb/inside"));
    }
    void delete_yes() {
        s().press(keys::ctrl_d);
        s().press(key_for('y'));
    }
    void rename_first() {
        rename_command();
        s().press(keys::enter);
        s().type("Renamed");
        s().press(keys::enter);
    }
};

TEST_F(database_faults, an_add_that_cannot_be_written_is_neither_counted_nor_shown) {
    start_loaded(2);
    replace_label_file_by_directory();
    s().press(keys::function_key(2));
    s().type("Not stored");
    s().press(keys::ctrl_enter);
    s().press(key_for('y'));
    expect_refusal("DISK ERROR! Label not added.");
    EXPECT_EQ(state().database.label_count, 2);
    EXPECT_EQ(state().database.current_label, 1);
    expect_sample_shown(1);
    EXPECT_EQ(state().database.form_in_progress, 0);
}

TEST_F(database_faults, an_edit_that_cannot_be_written_is_not_shown_as_stored) {
    start_loaded(2);
    const std::string labels = s().read_file("labdb0.ldb");
    fs::remove(in_dir("labdb0.ldb"));
    always_full("labdb0.ldb");
    s().press(keys::function_key(5));
    s().press(keys::ctrl_u);
    s().type("Not stored");
    s().press(keys::ctrl_enter);
    s().press(keys::enter);
    expect_refusal("DISK ERROR! Label not changed.");
    expect_sample_shown(1);
    fs::remove(in_dir("labdb0.ldb"));
    s().write_file("labdb0.ldb", labels);
    s().press(keys::function_key(4));
    expect_sample_shown(2);
}

TEST_F(database_faults, a_delete_whose_copy_cannot_be_written_keeps_every_label) {
    start_loaded(4);
    always_full("TEMP.QBP");
    s().press(keys::function_key(4));
    s().press(keys::ctrl_d);
    s().press(key_for('y'));
    expect_refusal("DISK ERROR! Label not deleted.");
    EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(4));
    EXPECT_EQ(state().database.label_count, 4);
    expect_sample_shown(2);
    EXPECT_FALSE(screen_shows("Do you wish to zap"));
    EXPECT_EQ(state().database.form_in_progress, 0);
}

TEST_F(database_faults, a_delete_without_a_scratch_file_keeps_every_label) {
    start_loaded(3);
    fs::create_directory(in_dir("TEMP.QBP"));
    s().press(keys::ctrl_d);
    s().press(key_for('y'));
    expect_refusal("Disk error! Cannot open temporary file.");
    EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(3));
    EXPECT_EQ(state().database.label_count, 3);
    expect_sample_shown(1);
}

// A pipe under a scratch file's name would block the write until some reader appeared.
TEST_F(database_faults, a_pipe_under_a_scratch_file_name_is_refused_without_waiting) {
    struct pipe_case {
        const char* scratch;
        std::function<void()> command;
        const char* message;
    };
    const pipe_case cases[] = {
        {"TEMP.QBP", [this] { delete_yes(); }, "Disk error! Cannot open temporary file."},
        {"dirs.qbp.tmp", [this] { rename_first(); }, "DISK ERROR! Directory not changed."},
    };
    for (const pipe_case& c : cases) {
        start_loaded(2);
        ASSERT_EQ(std::system(("mkfifo '" + in_dir(c.scratch).string() + "'").c_str()), 0);
        c.command();
        expect_refusal(c.message);
        EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(2)) << c.scratch;
        EXPECT_EQ(s().read_file("dirs.qbp"), directory_with({"Customers"})) << c.scratch;
        EXPECT_TRUE(fs::is_fifo(in_dir(c.scratch))) << c.scratch;
    }
}

TEST_F(database_faults, a_delete_whose_label_file_has_gone_changes_nothing) {
    start_loaded(3);
    fs::remove(in_dir("labdb0.ldb"));
    s().press(keys::ctrl_d);
    s().press(key_for('y'));
    expect_refusal("Cannot open database file. Aborted!");
    EXPECT_FALSE(s().file_exists("labdb0.ldb"));
    EXPECT_FALSE(s().file_exists("TEMP.QBP"));
    EXPECT_EQ(state().database.label_count, 3);
    expect_sample_shown(1);
}

TEST_F(database_faults, stepping_and_jumping_over_a_lost_label_file_stay_put) {
    start_loaded(3);
    replace_label_file_by_directory();
    s().press(keys::function_key(4));
    jump_to("3");
    expect_sample_shown(1);
    EXPECT_EQ(state().database.current_label, 1);
    EXPECT_FALSE(screen_shows("[ Error ]"));
}

TEST_F(database_faults, a_new_name_that_cannot_be_stored_loads_nothing) {
    start();
    s().press(keys::function_key(2));  // nothing loaded yet
    expect_refusal("No database has been loaded!");
    s().press(keys::ctrl_l);
    s().press(keys::escape);
    const std::string directory = s().read_file("dirs.qbp");
    always_full("dirs.qbp.tmp");
    s().press(keys::ctrl_l);
    s().press(keys::enter);
    s().type("Unsaved");
    s().press(keys::enter);
    expect_refusal("DISK ERROR! Directory not changed.");
    EXPECT_EQ(s().read_file("dirs.qbp"), directory);
    EXPECT_EQ(std::string(state().database.directory[0].data()), free_entry);
    EXPECT_EQ(state().database.loaded_slot, database::no_database);
    EXPECT_FALSE(s().file_exists("labdb0.ldb"));
}

TEST_F(database_faults, a_rename_that_cannot_be_stored_keeps_the_old_name) {
    start_loaded(1);
    always_full("dirs.qbp.tmp");
    rename_command();
    s().press(keys::enter);
    s().type("Unsaved");
    s().press(keys::enter);
    expect_refusal("DISK ERROR! Directory not changed.");
    EXPECT_EQ(s().read_file("dirs.qbp"), directory_with({"Customers"}));
    EXPECT_EQ(std::string(state().database.directory[0].data()), padded("Customers", 29));
    EXPECT_EQ(state().database.loaded_name, padded("Customers", 29));
}

TEST_F(database_faults, an_erase_that_cannot_be_stored_keeps_the_database) {
    start_loaded(2);
    always_full("dirs.qbp.tmp");
    erase_command();
    s().press(keys::enter);
    s().press(key_for('y'));
    expect_refusal("DISK ERROR! Directory not changed.");
    EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(2));
    EXPECT_EQ(s().read_file("dirs.qbp"), directory_with({"Customers"}));
    EXPECT_EQ(state().database.loaded_slot, 0);
    expect_sample_shown(1);
}

TEST_F(database_faults, a_damaged_directory_file_loads_without_harm) {
    struct directory_case {
        const char* what;
        std::string bytes;
    };
    const directory_case cases[] = {
        {"short", std::string("Only one") + std::string(21, ' ') + "Cut"},
        {"long", directory_with({"First"}) + std::string(500, 'X')},
        {"line breaks", "First\r\n\n\n"},
    };
    for (const directory_case& c : cases) {
        start();
        s().write_file("dirs.qbp", c.bytes);
        s().press(keys::ctrl_l);
        s().press(keys::end);
        s().press(keys::enter);  // slot 99: free in every case
        EXPECT_TRUE(screen_shows("Please enter a name")) << c.what << "\n" << s().dump();
        s().type("Ninety-nine");
        s().press(keys::enter);
        const std::string directory = s().read_file("dirs.qbp");
        ASSERT_EQ(directory.size(), 2900u) << c.what;
        EXPECT_EQ(directory.substr(99 * 29), padded("Ninety-nine", 29)) << c.what;
        EXPECT_EQ(state().database.loaded_slot, 99) << c.what;
    }
}

using database_faults_death = database_faults;

TEST_F(database_faults_death, a_label_file_that_cannot_be_opened_at_load_ends_the_program) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            start();
            s().write_file("dirs.qbp", directory_with({"Blocked"}));
            fs::create_directories(in_dir("labdb0.ldb/inside"));
            s().press(keys::ctrl_l);
            s().press(keys::enter);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
