// Disk faults in the middle of a command: the user is told, and the files and the state in
// memory stay as they were on disk.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/label_removal.h"
#include "label_screen.h"
#include "support/file_size_limit.h"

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
    s().press(keys::function_key(4));
    s().press(keys::ctrl_d);
    {
        const support::file_size_limit full_disk(100);  // the copy needs 3 * 283 bytes
        s().press(key_for('y'));
    }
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

// The label file goes before the slot is freed: a directory that cannot be written then
// keeps the name, but no label stays behind it, and the database is no longer loaded.
TEST_F(database_faults, an_erase_whose_directory_cannot_be_stored_leaves_no_labels) {
    start_loaded(2);
    always_full("dirs.qbp.tmp");
    erase_command();
    s().press(keys::enter);
    s().press(key_for('y'));
    expect_refusal("DISK ERROR! Directory not changed.");
    EXPECT_FALSE(s().file_exists("labdb0.ldb"));
    EXPECT_EQ(s().read_file("dirs.qbp"), directory_with({"Customers"}));
    EXPECT_EQ(state().database.loaded_slot, database::no_database);
    EXPECT_EQ(state().database.label_count, 0);
}

// A label file that cannot be removed leaves everything as it was: the slot keeps its name
// and its labels, and the user is told.
TEST_F(database_faults, an_erase_whose_label_file_cannot_be_removed_changes_nothing) {
    start_loaded(2);
    const std::string directory = s().read_file("dirs.qbp");
    fs::remove(in_dir("labdb0.ldb"));
    fs::create_directories(in_dir("labdb0.ldb/inside"));
    erase_command();
    s().press(keys::enter);
    s().press(key_for('y'));
    expect_refusal("DISK ERROR! Label file not deleted.");
    EXPECT_TRUE(fs::is_directory(in_dir("labdb0.ldb/inside")));
    EXPECT_EQ(s().read_file("dirs.qbp"), directory);
    EXPECT_EQ(std::string(state().database.directory[0].data()), padded("Customers", 29));
    EXPECT_EQ(state().database.loaded_slot, 0);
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

// Loading a database whose label file cannot be used at all shows an error box and keeps the
// database that was loaded before.
TEST_F(database_faults, a_label_file_that_cannot_be_opened_keeps_the_loaded_database) {
    struct unusable_case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const unusable_case cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
        {"link to nowhere", [](const fs::path& p) { fs::create_symlink("nowhere/at/all", p); }},
    };
    for (const unusable_case& c : cases) {
        SCOPED_TRACE(c.what);
        start_loaded(2);
        s().write_file("dirs.qbp", directory_with({"Customers", "Blocked"}));
        c.make(in_dir("labdb1.ldb"));
        s().press(keys::ctrl_l);
        s().press(keys::down);
        s().press(keys::enter);
        expect_refusal("DISK ERROR! Database cannot be opened.");
        EXPECT_EQ(state().database.loaded_slot, 0);
        EXPECT_EQ(state().database.label_count, 2);
        EXPECT_EQ(loaded_name_shown(), padded("Customers", 17));
        expect_sample_shown(1);
        EXPECT_FALSE(fs::exists(in_dir("nowhere")));
    }
}

// A label file that can be read but not written: an immutable file for root, who may write
// any other, or a file without write permission for anyone else.
class read_only_database : public database_faults {
  protected:
    void TearDown() override {
        if (immutable_) std::system(("chattr -i '" + label_file_.string() + "'").c_str());
        database_faults::TearDown();
    }
    void start_read_only(int count) {
        start_loaded(count);
        label_file_ = in_dir("labdb0.ldb");
        if (::geteuid() == 0) {
            immutable_ =
                std::system(("chattr +i '" + label_file_.string() + "' 2>/dev/null").c_str()) == 0;
            if (!immutable_) GTEST_SKIP() << "this file system keeps no immutable files";
        } else {
            fs::permissions(label_file_, fs::perms::owner_read | fs::perms::group_read);
        }
        s().press(keys::ctrl_l);
        s().press(keys::enter);
    }

    fs::path label_file_;
    bool immutable_ = false;
};

TEST_F(read_only_database, loads_and_browses_but_every_change_is_refused) {
    start_read_only(3);
    EXPECT_EQ(state().database.loaded_slot, 0);
    EXPECT_EQ(state().database.label_count, 3);
    expect_sample_shown(1);
    s().press(keys::function_key(4));
    expect_sample_shown(2);
    s().press(keys::function_key(7));
    EXPECT_EQ(mark(), "Yes");
    for (kit::key_code command : {keys::function_key(2), keys::function_key(5), keys::ctrl_d}) {
        s().press(command);
        expect_refusal("This database is read-only.");
        EXPECT_EQ(state().database.form_in_progress, 0);
    }
    EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(3));
    EXPECT_EQ(state().database.label_count, 3);
}

// The disk fills up in the middle of an Add: the part of the record that fitted is cut off
// again, so the file keeps whole labels only. A file size limit stands in for the full disk.
TEST_F(database_faults, an_add_that_fills_the_disk_leaves_no_part_of_the_record) {
    start_loaded(3);
    const std::string labels = s().read_file("labdb0.ldb");
    ::rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    ::rlimit limited = before;
    limited.rlim_cur = labels.size() + 100;  // room for 100 of the record's 283 bytes
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    s().press(keys::function_key(2));
    s().type("Too big");
    s().press(keys::ctrl_enter);
    s().press(key_for('y'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous_handler);
    expect_refusal("DISK ERROR! Label not added.");
    EXPECT_EQ(s().read_file("labdb0.ldb"), labels);
    EXPECT_EQ(state().database.label_count, 3);
}

// A file replaced whole keeps the permissions (and, where the program may, the owner) of the
// file it replaces: a private label file stays private.
TEST_F(database_faults, replaced_files_keep_their_mode_and_owner) {
    start_loaded(3);
    const fs::perms private_mode = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(in_dir("labdb0.ldb"), private_mode);
    fs::permissions(in_dir("dirs.qbp"), private_mode | fs::perms::group_read);
    const bool as_root = ::geteuid() == 0;
    constexpr ::uid_t someone_else = 65534;
    if (as_root) {
        ASSERT_EQ(::chown(in_dir("labdb0.ldb").c_str(), someone_else, someone_else), 0);
    }
    delete_yes();
    rename_first();
    EXPECT_EQ(state().database.label_count, 2);
    EXPECT_EQ(fs::status(in_dir("labdb0.ldb")).permissions(), private_mode);
    EXPECT_EQ(fs::status(in_dir("dirs.qbp")).permissions(), private_mode | fs::perms::group_read);
    if (as_root) {
        struct ::stat status {};
        ASSERT_EQ(::stat(in_dir("labdb0.ldb").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, someone_else);
        EXPECT_EQ(status.st_gid, someone_else);
    }
}

// A label file kept elsewhere through a link takes every change where it lies, and the
// commands say they are done: the count follows the file.
TEST_F(database_faults, a_label_file_behind_a_link_takes_adds_and_edits_without_an_error) {
    start_loaded(2);
    fs::create_directory(in_dir("kept"));
    fs::rename(in_dir("labdb0.ldb"), in_dir("kept/labels.ldb"));
    fs::create_symlink("kept/labels.ldb", in_dir("labdb0.ldb"));
    s().press(keys::function_key(2));
    s().type("Added");
    s().press(keys::ctrl_enter);
    s().press(key_for('y'));
    EXPECT_FALSE(screen_shows("[ Error ]")) << s().dump();
    EXPECT_EQ(state().database.label_count, 3);
    s().press(keys::function_key(5));
    s().press(keys::ctrl_u);
    s().type("Edited");
    s().press(keys::ctrl_enter);
    s().press(key_for('y'));
    EXPECT_FALSE(screen_shows("[ Error ]")) << s().dump();
    const std::string labels = s().read_file("kept/labels.ldb");
    ASSERT_EQ(labels.size(), 3 * core::label_record_size);
    EXPECT_NE(labels.substr(2 * core::label_record_size).find("Edited"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(in_dir("labdb0.ldb")));
    s().press(keys::function_key(2));
    s().type("Fourth");
    s().press(keys::ctrl_enter);
    s().press(key_for('y'));
    EXPECT_EQ(s().read_file("kept/labels.ldb").size(), 4 * core::label_record_size);
    EXPECT_EQ(state().database.label_count, 4);
}

// A directory file kept elsewhere through a link is rewritten where it lies; the link stays.
TEST_F(database_faults, a_directory_file_behind_a_link_is_replaced_where_it_lies) {
    start_loaded(1);
    fs::create_directory(in_dir("kept"));
    fs::rename(in_dir("dirs.qbp"), in_dir("kept/names.qbp"));
    fs::create_symlink("kept/names.qbp", in_dir("dirs.qbp"));
    rename_first();
    EXPECT_TRUE(fs::is_symlink(in_dir("dirs.qbp")));
    EXPECT_EQ(s().read_file("kept/names.qbp"), directory_with({"Renamed"}));
    EXPECT_FALSE(fs::exists(in_dir("dirs.qbp.tmp")));
    EXPECT_FALSE(fs::exists(in_dir("kept/names.qbp.tmp")));
}

// A link planted under a scratch or temporary name once the program runs is never written
// through: the command is refused and the file the link points to stays as it was.
TEST_F(database_faults, a_link_under_a_scratch_name_is_never_written_through) {
    struct link_case {
        const char* scratch;
        std::function<void()> command;
        const char* message;
    };
    const link_case cases[] = {
        {"TEMP.QBP", [this] { delete_yes(); }, "Disk error! Cannot open temporary file."},
        {"dirs.qbp.tmp", [this] { rename_first(); }, "DISK ERROR! Directory not changed."},
    };
    for (const link_case& c : cases) {
        SCOPED_TRACE(c.scratch);
        start_loaded(2);
        s().write_file("precious.txt", "precious");
        fs::create_symlink("precious.txt", in_dir(c.scratch));
        c.command();
        expect_refusal(c.message);
        EXPECT_EQ(s().read_file("precious.txt"), "precious");
        EXPECT_EQ(s().read_file("labdb0.ldb"), sample_label_file(2));
        EXPECT_EQ(s().read_file("dirs.qbp"), directory_with({"Customers"}));
    }
}

// Scratch copies a crash left behind (each a whole copy of a database, of the directory or of a
// settings file) are removed at start-up, links among them as links; anything under those names
// that is neither a plain file nor a link is left alone.
TEST(scratch_copies, left_by_a_crash_they_are_removed_at_start) {
    harness::session run(shell::program_main, {.files = {{"TEMP.QBP", sample_label_file(3)},
                                                         {"dirs.qbp.tmp", directory_with({"Half"})},
                                                         {"labdb0.ldb.tmp", sample_label_file(2)},
                                                         {"labdb99.ldb.tmp", sample_label_file(1)},
                                                         {"label.prt.tmp", "half"},
                                                         {"macronam.qbp.tmp", "half"},
                                                         {"macros.dat.tmp", "half"},
                                                         {"sername.qbp.tmp", "half"},
                                                         {"tsrprint.qbp.tmp", "half"}}});
    for (const char* name :
         {"TEMP.QBP", "dirs.qbp.tmp", "labdb0.ldb.tmp", "labdb99.ldb.tmp", "label.prt.tmp",
          "macronam.qbp.tmp", "macros.dat.tmp", "sername.qbp.tmp", "tsrprint.qbp.tmp"})
        EXPECT_FALSE(run.file_exists(name)) << name;
}

TEST(scratch_copies, a_link_under_their_names_goes_and_what_it_points_to_stays) {
    harness::workspace here;
    here.write_file("kept.qbp", "kept");
    fs::create_symlink("kept.qbp", here.dir() / "TEMP.QBP");
    fs::create_symlink("kept.qbp", here.dir() / "labdb3.ldb.tmp");
    fs::create_directory(here.dir() / "dirs.qbp.tmp");
    core::remove_scratch_copies();
    EXPECT_FALSE(fs::exists(fs::symlink_status(here.dir() / "TEMP.QBP")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(here.dir() / "labdb3.ldb.tmp")));
    EXPECT_EQ(here.read_file("kept.qbp"), "kept");
    EXPECT_TRUE(fs::is_directory(here.dir() / "dirs.qbp.tmp"));
}

}  // namespace
