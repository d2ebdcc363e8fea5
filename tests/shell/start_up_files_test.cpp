// The four data files start-up makes sure of: created byte for byte when missing, used as
// they are (short ones included) and never rewritten when present.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "core/macro_files.h"
#include "core/serial_files.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "macros/macro_store.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"
#include "shell/start_up.h"

namespace {

namespace fs = std::filesystem;

// Each file is a plain run of fixed-size records, so one record repeated 31 times gives a whole
// file: 31 names of 30 bytes make 930.
std::string repeated(const std::string& record, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += record;
    return out;
}

// 12 characters of text, 17 spaces and the terminator make 30 bytes. The length must hold, since
// the slot with index n begins at byte n * 30 of the file.
const std::string free_macro_record = "UNUSED MACRO" + std::string(17, ' ') + '\0';
const std::string free_serial_record =
    std::string(9, ' ') + "UNUSED SLOT" + std::string(9, ' ') + '\0';
// An empty mask, next value 0, increment 0, line 1.
const std::string first_serial_definition = std::string(48, '\0') + std::string("\x01\x00", 2);

struct expected_file {
    const char* name;
    std::string bytes;
};

// These strings are built at run time from the constants above, and objects in one source file are
// initialised in order of definition, so the records must stay above this table. macros.dat is 31
// lists of 200 bytes.
const expected_file created_files[] = {
    {"macronam.qbp", repeated(free_macro_record, 31)},
    {"sername.qbp", repeated(free_serial_record, 31)},
    {"macros.dat", std::string(6200, '\0')},
    {"serial.dat", repeated(first_serial_definition, 31)},
};

TEST(start_up_files, first_run_creates_each_file_with_its_defaults) {
    harness::session run(shell::program_main);
    for (const expected_file& file : created_files) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(run.file_exists(file.name));
        EXPECT_EQ(run.read_file(file.name), file.bytes);
    }
    // The literal sizes also catch a wrong record length in the expected bytes themselves: 31 * 30
    // twice, then 31 * 200 and 31 * 50.
    EXPECT_EQ(run.read_file("macronam.qbp").size(), 930u);
    EXPECT_EQ(run.read_file("sername.qbp").size(), 930u);
    EXPECT_EQ(run.read_file("macros.dat").size(), 6200u);
    EXPECT_EQ(run.read_file("serial.dat").size(), 1550u);
}

TEST(start_up_files, second_run_changes_no_file) {
    harness::workspace dir;
    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    // An old modification time shows any rewrite, however quick.
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    for (const expected_file& file : created_files)
        fs::last_write_time(dir.dir() / file.name, long_ago);

    // Both runs share one process, so the state is reset in between to let the second begin like a
    // new program.
    shell::reset_state();
    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    for (const expected_file& file : created_files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(dir.read_file(file.name), file.bytes);
        // Equal bytes alone would not tell an untouched file from one rewritten with the same
        // contents.
        EXPECT_EQ(fs::last_write_time(dir.dir() / file.name), long_ago);
    }
}

// A names file whose slot 1 is "Letters" and slot 2 "Invoice run", the rest free.
std::string custom_macro_names() {
    // Each replacement is exactly as long as what it covers, which keeps slot 2 at offset 30. Old
    // text stays behind the new terminator (slot 1 becomes "Letters", NUL, "ACRO" and spaces), so
    // a reader must stop at the first NUL.
    std::string names = repeated(free_macro_record, 31);
    names.replace(0, 8, std::string("Letters\0", 8));
    names.replace(30, 12, std::string("Invoice run\0", 12));
    return names;
}

TEST(start_up_files, existing_files_are_read_as_they_are_and_left_unchanged) {
    harness::workspace dir;
    const std::string names = custom_macro_names();
    std::string keys(6200, '\0');
    // Keys are two bytes, low byte first: 0x63, 0x2E is read as 0x2E63. Each list takes 200 bytes,
    // or 100 keys, so slot 2 starts at offset 200.
    keys[0] = 0x63, keys[1] = 0x2E;      // slot 1: c
    keys[2] = 0x0D, keys[3] = 0x1C;      // then Enter
    keys[200] = 0x00, keys[201] = 0x3C;  // slot 2: F2
    std::string serial_names = repeated(free_serial_record, 31);
    // Offset 60 is 2 * 30, the third record, checked below as serial_names[2].
    serial_names.replace(60, 8, std::string("Tickets\0", 8));
    const std::string definitions(1550, 'x');  // not read at start-up, only kept
    dir.write_file("macronam.qbp", names);
    dir.write_file("macros.dat", keys);
    dir.write_file("sername.qbp", serial_names);
    dir.write_file("serial.dat", definitions);

    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    const shell::program_state& st = shell::state();
    EXPECT_STREQ(st.macros.macro_names[0].data(), "Letters");
    EXPECT_STREQ(st.macros.macro_names[1].data(), "Invoice run");
    EXPECT_STREQ(st.macros.macro_names[29].data(), core::free_macro_name);
    EXPECT_EQ(st.macros.macro_buffers[0][0], 0x2E63);
    EXPECT_EQ(st.macros.macro_buffers[0][1], kit::keys::enter);
    EXPECT_EQ(st.macros.macro_buffers[0][2], 0);
    EXPECT_EQ(st.macros.macro_buffers[1][0], kit::keys::f2);
    EXPECT_STREQ(st.serial.serial_names[2].data(), "Tickets");
    EXPECT_STREQ(st.serial.serial_names[0].data(), core::free_serial_name);
    EXPECT_EQ(dir.read_file("macronam.qbp"), names);
    EXPECT_EQ(dir.read_file("macros.dat"), keys);
    EXPECT_EQ(dir.read_file("sername.qbp"), serial_names);
    EXPECT_EQ(dir.read_file("serial.dat"), definitions);
}

// A slot the file holds only in part is treated like one it lacks altogether: the 10 bytes
// "Invoice ru" do not become a name, and the half list of 100 bytes gives no key although its
// first key is complete.
TEST(start_up_files, short_files_read_missing_slots_as_free_names_and_empty_lists) {
    harness::workspace dir;
    // Slot 1 whole, slot 2 cut after 10 bytes.
    const std::string names = custom_macro_names().substr(0, 40);
    // List 1 whole, list 2 cut short (its first key present, the rest missing).
    std::string keys(300, '\0');
    keys[0] = 0x63, keys[1] = 0x2E;
    keys[200] = 0x00, keys[201] = 0x3C;
    // Slot 1 is 8 + 22 = 30 bytes, with filler behind the terminator that must not show in the
    // name; "Half" is only 4 bytes of slot 2.
    const std::string serial_names = std::string("Tickets\0", 8) + std::string(22, 'q') + "Half";
    dir.write_file("macronam.qbp", names);
    dir.write_file("macros.dat", keys);
    dir.write_file("sername.qbp", serial_names);

    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    const shell::program_state& st = shell::state();
    EXPECT_STREQ(st.macros.macro_names[0].data(), "Letters");
    EXPECT_STREQ(st.macros.macro_names[1].data(), core::free_macro_name);
    EXPECT_EQ(st.macros.macro_buffers[0][0], 0x2E63);
    EXPECT_EQ(st.macros.macro_buffers[1][0], 0);
    EXPECT_STREQ(st.serial.serial_names[0].data(), "Tickets");
    EXPECT_STREQ(st.serial.serial_names[1].data(), core::free_serial_name);
    EXPECT_STREQ(st.serial.serial_names[30].data(), core::free_serial_name);
    // Short files are used, not repaired.
    EXPECT_EQ(dir.read_file("macronam.qbp"), names);
    EXPECT_EQ(dir.read_file("macros.dat"), keys);
    EXPECT_EQ(dir.read_file("sername.qbp"), serial_names);
}

// A name taken by something that cannot be read as a file (here a directory) is left alone:
// the program starts with the defaults in memory and makes the other files as usual.
TEST(start_up_files, unreadable_file_is_left_alone_and_its_defaults_are_used) {
    // Each file takes a turn as the unreadable one, with a new workspace and a reset state, so
    // nothing left by the turn before can satisfy the checks.
    for (const expected_file& unreadable : created_files) {
        SCOPED_TRACE(unreadable.name);
        harness::workspace dir;
        shell::reset_state();
        // The inner directory makes the blocking one non-empty, so a plain remove would fail on
        // it, and its survival below shows that nothing cleared the name away.
        fs::create_directories(dir.dir() / unreadable.name / "kept");
        ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
        EXPECT_TRUE(fs::is_directory(dir.dir() / unreadable.name / "kept"));
        for (const expected_file& file : created_files) {
            // Both loops take references into the same array, so equal addresses mean the same
            // entry; copying in either loop would break this test.
            if (&file == &unreadable) continue;
            EXPECT_EQ(dir.read_file(file.name), file.bytes) << file.name;
        }
        const shell::program_state& st = shell::state();
        for (int slot = 0; slot < 31; ++slot) {
            EXPECT_STREQ(st.macros.macro_names[slot].data(), core::free_macro_name);
            EXPECT_EQ(st.macros.macro_buffers[slot][0], 0);
            EXPECT_STREQ(st.serial.serial_names[slot].data(), core::free_serial_name);
        }
    }
}

TEST(start_up_files, names_file_without_terminator_keeps_thirty_characters) {
    harness::workspace dir;
    // No NUL occurs anywhere in the file, so the name fills its whole record. Slot index 4 covers
    // bytes 120 to 149 with more M's on both sides, so text running on into the next record would
    // show as a longer string.
    dir.write_file("macronam.qbp", std::string(930, 'M'));
    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    EXPECT_EQ(std::string(shell::state().macros.macro_names[4].data()), std::string(30, 'M'));
}

TEST(start_up_files, macro_state_starts_idle_with_the_first_playback_parameters) {
    harness::workspace dir;
    // Values that differ from the expected ones are planted first; without them these two checks
    // could pass on fields that start-up never set.
    shell::state().macros.macro_playing = 1;
    shell::state().macros.beep_frequency = 40;
    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    const shell::program_state& st = shell::state();
    EXPECT_EQ(st.macros.current_macro, 30);
    EXPECT_EQ(st.macros.played_macro, -1);
    EXPECT_EQ(st.macros.macro_playing, 0);
    EXPECT_EQ(st.macros.macro_recording, 0);
    EXPECT_EQ(st.macros.beep_frequency, 2100);
    EXPECT_EQ(st.macros.beep_duration, 5);
    EXPECT_EQ(st.macros.key_pause, 0);
    // The four table sizes checked here, 101 + 31 + 31 + 31, add up to 194, the total behind the
    // shortage cases below.
    EXPECT_EQ(st.database.directory.size(), 101u);
    EXPECT_EQ(st.macros.macro_names.size(), 31u);
    EXPECT_EQ(st.macros.macro_buffers.size(), 31u);
    EXPECT_EQ(st.serial.serial_names.size(), 31u);
    EXPECT_EQ(st.database.loaded_slot, database::no_database);
}

TEST(start_up_files, ctrl_function_keys_are_bound_and_consumed) {
    harness::workspace dir;
    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    kit::on_key_table table = kit::take_on_key_table();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const kit::key_code code = kit::keys::ctrl_function_key(n);
        auto binding =
            std::find_if(table.begin(), table.end(),
                         [code](const kit::on_key_binding& b) { return b.code == code; });
        ASSERT_NE(binding, table.end());
        EXPECT_TRUE(bool(binding->handler));
        EXPECT_EQ(binding->pass_through, 0);
    }
    kit::restore_on_key_table(std::move(table));
}

// Memory running out while the tables are allocated ends the program with status 1 and the
// console message, before anything is drawn or any file is made.
TEST(start_up_memory, shortage_ends_with_status_one_before_the_screen) {
    // With 0 the first request fails, with 100 the 101st does, and 193 covers all but the last of
    // the 194 buffers.
    for (int buffers_available : {0, 100, 101 + 31 + 31 + 30}) {
        SCOPED_TRACE(buffers_available);
        harness::session run([buffers_available] {
            int left = buffers_available;
            // The count is compared before it drops, so exactly `buffers_available` requests are
            // granted. The counter lives in the enclosing lambda and outlasts the call that uses
            // it.
            return shell::run_program([&left] { return left-- > 0; });
        });
        const std::string console = run.terminal().console_text();
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.exit_code(), 1);
        EXPECT_EQ(console, "Can't allocate enough memory.\n");
        EXPECT_EQ(run.terminal().frames_presented(), 0);
        EXPECT_FALSE(run.file_exists("macronam.qbp"));
    }
}

}  // namespace
