// A print job puts its bytes on disk once, at its end: the numbers it wrote back to their slot
// one label at a time and the job it appended to the spool file are each synced once, after
// the last of them, never once per label.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "crash_checks.h"
#include "support/file_bytes.h"
#include "support/program_files.h"
#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int labels = 3;

// A label record of 283 bytes whose first line holds the serial number marker.
std::string numbered_label() {
    std::string first = "No. !#";
    first.resize(40, '\0');
    return std::string(40, '\0') + first + std::string(5 * 40, '\0') + std::string("01\0", 3);
}

// Slot 0 named "Tickets", the other 30 free.
std::string serial_names() {
    std::string tickets = "Tickets";
    tickets.resize(29, ' ');
    std::string bytes = tickets + '\0';
    for (int slot = 1; slot < 31; ++slot)
        bytes += std::string(9, ' ') + "UNUSED SLOT" + std::string(9, ' ') + '\0';
    return bytes;
}

// 31 definitions: an empty mask, next value 100, increment 1, line 1.
std::string serial_definitions() {
    const std::string record =
        std::string(40, '\0') + std::string("\x64\0\0\0\x01\0\0\0\x01\0", 10);
    std::string bytes;
    for (int slot = 0; slot < 31; ++slot)
        bytes += record;
    return bytes;
}

std::vector<std::string> lines_of(const fs::path& log) {
    std::istringstream text(support::file_bytes(log));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

bool names(const std::string& line, const std::string& operation, const std::string& file) {
    return line.find(" " + operation + " ") != std::string::npos && line.size() >= file.size() &&
           line.compare(line.size() - file.size(), file.size(), file) == 0;
}

class print_job_sync : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const auto why = crash_checks::why_it_cannot_run(true)) GTEST_SKIP() << *why;
    }

    // Keys typed one at a time, each awaited by what it shows (or hides).
    struct keystroke {
        const char* key;
        const char* text;
        bool shown;
    };
    static bool type(support::tmux_program& program, const std::vector<keystroke>& keys) {
        for (const keystroke& k : keys) {
            if (!program.press(k.key, k.text, k.shown)) {
                ADD_FAILURE() << k.key << " did not lead to \"" << k.text << "\"\n"
                              << program.screen();
                return false;
            }
        }
        return true;
    }

    support::temp_directory dir_;
};

TEST_F(print_job_sync, the_numbers_and_the_spool_file_are_synced_once_at_the_end_of_the_job) {
    const fs::path dir = dir_.path();
    support::write_file_bytes(dir / "dirs.qbp", support::directory_with("Sync test"));
    std::string label_file;
    for (int n = 0; n < labels; ++n)
        label_file += numbered_label();
    support::write_file_bytes(dir / "labdb0.ldb", label_file);
    support::write_file_bytes(dir / "sername.qbp", serial_names());
    support::write_file_bytes(dir / "serial.dat", serial_definitions());
    const fs::path log = dir.string() + ".log";

    support::tmux_program program(dir);
    ASSERT_TRUE(program.start(
        QUILBY_BINARY, {"LD_PRELOAD=" QUILBY_CRASH_SHIM, "QUILBY_CRASH_LOG=" + log.string()}));
    ASSERT_TRUE(support::eventually([&] { return program.shows("Info window"); }));
    ASSERT_TRUE(type(
        program, {{"C-l", "Database directory", true}, {"Enter", "Number of labels: 3", true}}));
    // The Background engine, from the Printing menu (the menus hide the start of the Info
    // window's "Print engine:" line).
    ASSERT_TRUE(type(program, {{"p", "printer setUp", true},
                               {"e", "backround Speed", true},
                               {"b", "ine: Background", true},
                               {"Escape", "backround Speed", false},
                               {"Escape", "printer setUp", false}}));
    // The serial number definition of slot 0, from Others, Serial numbers.
    ASSERT_TRUE(type(program, {{"o", "Move windows", true},
                               {"s", "Print serial no", true},
                               {"l", "Tickets", true},
                               {"Enter", "Tickets", false},
                               {"Escape", "Print serial no", false},
                               {"Escape", "Move windows", false}}));
    ASSERT_TRUE(type(program, {{"p", "print Marked", true}, {"p", "all labels?", true}}));

    const std::size_t before_job = lines_of(log).size();
    program.send("y");
    // The job syncs the spool file, then the numbers: both are awaited, however slow the disk.
    auto synced = [&](const char* file) {
        return support::eventually([&] {
            const std::vector<std::string> lines = lines_of(log);
            for (std::size_t i = before_job; i < lines.size(); ++i) {
                if (names(lines[i], "fsync", file)) return true;
            }
            return false;
        });
    };
    ASSERT_TRUE(synced("to_print.qbx")) << program.screen();
    synced("serial.dat");
    // Esc closes the Printing menu once the job has returned to it: whatever the job did
    // after its last sync is in the log by then.
    program.press("Escape", "print Marked", false);
    const std::vector<std::string> all = lines_of(log);
    const std::vector<std::string> job(all.begin() + long(before_job), all.end());

    int write_backs = 0, serial_syncs = 0, spool_syncs = 0;
    bool written_back_after_sync = false;
    for (const std::string& line : job) {
        // A write-back is one write of the record, through the stream or at its position.
        if (names(line, "fwrite", "serial.dat") || names(line, "pwrite", "serial.dat")) {
            ++write_backs;
            written_back_after_sync = written_back_after_sync || serial_syncs > 0;
        }
        serial_syncs += names(line, "fsync", "serial.dat");
        spool_syncs += names(line, "fsync", "to_print.qbx");
    }
    std::string logged;
    for (const std::string& line : job)
        logged += line + "\n";
    EXPECT_EQ(write_backs, labels) << logged;
    EXPECT_EQ(serial_syncs, 1) << logged;
    EXPECT_FALSE(written_back_after_sync) << logged;
    EXPECT_EQ(spool_syncs, 1) << logged;
    fs::remove(log);
}

}  // namespace
