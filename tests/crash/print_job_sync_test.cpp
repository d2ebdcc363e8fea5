// A print job puts its bytes on disk once, at its end: the numbers it wrote back to their slot
// one label at a time and the job it appended to the spool file are each synced once, after
// the last of them, never once per label.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int labels = 3;

void write_text(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A label record of 283 bytes whose first line holds the serial number marker.
std::string numbered_label() {
    std::string first = "No. !#";
    first.resize(40, '\0');
    return std::string(40, '\0') + first + std::string(5 * 40, '\0') + std::string("01\0", 3);
}

std::string directory_with(const std::string& name) {
    std::string bytes = name;
    bytes.resize(29, ' ');
    for (int slot = 1; slot < 100; ++slot)
        bytes += "    UNUSED DIRECTORY SLOT    ";
    return bytes;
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
    std::istringstream text(read_text(log));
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
#ifdef QUILBY_SANITIZED
        GTEST_SKIP()
            << "the file operation library cannot be preloaded beside the sanitizer runtime";
#endif
        if (!support::tmux_program::available()) GTEST_SKIP() << "tmux is not installed";
    }

    // Keys typed one at a time, so that an Esc is never read together with the next key.
    static void type(support::tmux_program& program, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            program.send(key);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }

    support::temp_directory dir_;
};

TEST_F(print_job_sync, the_numbers_and_the_spool_file_are_synced_once_at_the_end_of_the_job) {
    const fs::path dir = dir_.path();
    write_text(dir / "dirs.qbp", directory_with("Sync test"));
    std::string label_file;
    for (int n = 0; n < labels; ++n)
        label_file += numbered_label();
    write_text(dir / "labdb0.ldb", label_file);
    write_text(dir / "sername.qbp", serial_names());
    write_text(dir / "serial.dat", serial_definitions());
    const fs::path log = dir.string() + ".log";

    support::tmux_program program(dir);
    ASSERT_TRUE(program.start(
        QUILBY_BINARY, {"LD_PRELOAD=" QUILBY_CRASH_SHIM, "QUILBY_CRASH_LOG=" + log.string()}));
    ASSERT_TRUE(support::eventually([&] { return program.shows("Info window"); }));
    type(program, {"C-l", "Enter"});
    ASSERT_TRUE(support::eventually([&] { return program.shows("Number of labels: 3"); }))
        << program.screen();
    type(program, {"p", "e", "b", "Escape", "Escape", "Escape"});
    ASSERT_TRUE(support::eventually([&] { return program.shows("Background"); }))
        << program.screen();
    type(program, {"o", "s", "l"});
    ASSERT_TRUE(support::eventually([&] { return program.shows("Tickets"); })) << program.screen();
    type(program, {"Enter", "Escape", "Escape", "Escape", "p", "p"});
    ASSERT_TRUE(support::eventually([&] { return program.shows("all labels?"); }))
        << program.screen();

    const std::size_t before_job = lines_of(log).size();
    type(program, {"y"});
    ASSERT_TRUE(support::eventually([&] {
        const std::vector<std::string> lines = lines_of(log);
        for (std::size_t i = before_job; i < lines.size(); ++i) {
            if (names(lines[i], "fsync", "to_print.qbx")) return true;
        }
        return false;
    })) << program.screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<std::string> all = lines_of(log);
    const std::vector<std::string> job(all.begin() + long(before_job), all.end());

    int write_backs = 0, serial_syncs = 0, spool_syncs = 0;
    bool written_back_after_sync = false;
    for (const std::string& line : job) {
        if (names(line, "fwrite", "serial.dat")) {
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
