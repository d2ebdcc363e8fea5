// Printing through the system's own printer ports onto devices and named pipes: a job reaches a
// program reading a pipe as one stream, and a device that takes no byte is told, never silent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "harness/error_box.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/posix_printer_ports.h"
#include "print_session.h"
#include "shell/program_entry.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "support/write_calls.h"

namespace {

namespace fs = std::filesystem;
namespace keys = kit::keys;
using harness::key_for;
using printing_test::label_file;
using printing_test::make_label;
using printing_test::one_database_directory;

// A program reading a named pipe to its end, as a printing program would.
class stream_reader {
  public:
    // Until the writer under test has opened the pipe, the reader's own stand-in writer keeps
    // the stream from ending before it has begun.
    explicit stream_reader(const fs::path& pipe) {
        fd_ = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        stand_in_ = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        ::fcntl(fd_, F_SETFL, 0);
        thread_ = std::thread([this] {
            char block[4096];
            ssize_t got = 0;
            while ((got = ::read(fd_, block, sizeof block)) > 0)
                read_.append(block, std::size_t(got));
        });
    }
    ~stream_reader() {
        writer_opened();
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    void writer_opened() {
        if (stand_in_ >= 0) ::close(stand_in_);
        stand_in_ = -1;
    }
    stream_reader(const stream_reader&) = delete;
    stream_reader& operator=(const stream_reader&) = delete;
    // What was read up to the end of the stream (the last writer closing the pipe).
    std::string to_end() {
        thread_.join();
        return read_;
    }

  private:
    int fd_ = -1;
    int stand_in_ = -1;
    std::string read_;
    std::thread thread_;
};

// A program reading everything from a file descriptor until it ends, on a thread of its own.
class fd_reader {
  public:
    explicit fd_reader(int fd) : fd_(fd) {
        thread_ = std::thread([this] {
            char block[4096];
            ssize_t got = 0;
            while ((got = ::read(fd_, block, sizeof block)) > 0)
                read_.append(block, std::size_t(got));
        });
    }
    ~fd_reader() {
        if (thread_.joinable()) thread_.join();
    }
    fd_reader(const fd_reader&) = delete;
    fd_reader& operator=(const fd_reader&) = delete;
    std::string to_end() {
        thread_.join();
        return read_;
    }

  private:
    int fd_;
    std::string read_;
    std::thread thread_;
};

// A pseudo-terminal standing for a printer on a serial line: its device path, passing bytes
// unchanged, with everything written to it read on the other side.
class raw_terminal {
  public:
    raw_terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        path_ = ::ptsname(master_);
        // Held open by the test so that the line stays raw and the reader sees no end until
        // the test lets it go.
        line_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        termios raw{};
        ::tcgetattr(line_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(line_, TCSANOW, &raw);
    }
    ~raw_terminal() {
        close_line();
        if (master_ >= 0) ::close(master_);
    }
    raw_terminal(const raw_terminal&) = delete;
    raw_terminal& operator=(const raw_terminal&) = delete;
    bool opened() const { return line_ >= 0; }
    const std::string& path() const { return path_; }
    int master() const { return master_; }
    void close_line() {
        if (line_ >= 0) ::close(line_);
        line_ = -1;
    }

  private:
    int master_ = -1;
    int line_ = -1;
    std::string path_;
};

std::string sample_bytes(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += char('A' + i % 26);
    return bytes;
}

class printer_devices : public ::testing::Test {
  protected:
    fs::path make_pipe() {
        const fs::path pipe = dir_.path() / "printer.pipe";
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        return pipe;
    }
    support::temp_directory dir_;
};

// More than a pipe holds at once, so the writer also waits for the reader now and then.
TEST_F(printer_devices, a_pipe_takes_a_whole_job_as_one_stream) {
    const fs::path pipe = make_pipe();
    stream_reader reader(pipe);
    platform::posix_printer_ports ports({pipe.string(), "", ""});
    const std::string job = sample_bytes(200'000);
    constexpr std::uint8_t ready = platform::printer_not_busy | platform::printer_selected;
    for (char ch : job) {
        ASSERT_EQ(ports.status(0), ready);
        ASSERT_EQ(ports.write(0, std::uint8_t(ch)), ready);
        reader.writer_opened();
    }
    ports.flush();  // the end of the job
    EXPECT_EQ(reader.to_end(), job);
}

TEST_F(printer_devices, a_pipe_as_the_standard_device_takes_the_whole_feed_as_one_stream) {
    const fs::path pipe = make_pipe();
    stream_reader reader(pipe);
    platform::posix_printer_ports ports({"", "", pipe.string()});
    const std::string fed = sample_bytes(100'000);
    for (std::size_t i = 0; i < fed.size(); ++i) {
        ports.write_standard(std::uint8_t(fed[i]));
        reader.writer_opened();
        if (i % 1000 == 0) ports.flush();  // print jobs ending while the feed goes on
    }
    ports.end_standard();
    EXPECT_EQ(reader.to_end(), fed);
}

constexpr std::uint8_t printer_ready = platform::printer_not_busy | platform::printer_selected;

// A device that does not answer the printer driver's status request takes a string in a few
// large writes, the same bytes in the same order as one write a byte would give.
TEST_F(printer_devices, a_device_that_is_not_a_parallel_port_takes_a_string_in_few_writes) {
    const std::string job = sample_bytes(300'000);
    platform::posix_printer_ports ports({"/dev/null", "", ""});
    ASSERT_EQ(ports.status(0), printer_ready);
    EXPECT_FALSE(ports.takes_blocks(0));  // not known before the device is opened
    const long before = support::write_calls();
    EXPECT_EQ(ports.write_bytes(0, job), printer_ready);
    EXPECT_EQ(ports.write_bytes(0, ""), printer_ready);
    const long calls = support::write_calls() - before;
    if (before >= 0) {
        EXPECT_LE(calls, 4);
    }
    // Its status shows no printer of its own: strings may come to it in blocks.
    EXPECT_TRUE(ports.takes_blocks(0));
    ports.flush();
}

// Print all onto a pipe gathers the job's strings in blocks as for a plain file: the program
// reading the pipe gets the very bytes the file does.
TEST_F(printer_devices, print_all_onto_a_pipe_gives_its_reader_the_bytes_a_file_gets) {
    std::vector<core::label_record> labels;
    for (int n = 1; n <= 400; ++n)  // more than a block of 64 KiB
        labels.push_back(make_label({"Label " + std::to_string(n), "Line two", "", "Line four"}));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"dirs.qbp", one_database_directory()}, {"labdb0.ldb", label_file(labels)}};
    const auto print_all = [](harness::session& run) {
        run.press({keys::ctrl_l, keys::enter});
        run.press({keys::escape, keys::escape, key_for('p'), key_for('p'), key_for('y')});
    };
    const fs::path file = dir_.path() / "lpt1.prn";
    std::string job;
    {
        platform::posix_printer_ports ports({file.string(), "", ""});
        harness::session run(shell::program_main, {.files = files, .printers = &ports});
        const std::uintmax_t reset = fs::file_size(file);
        print_all(run);
        job = support::file_bytes(file).substr(reset);
    }
    const fs::path pipe = make_pipe();
    platform::posix_printer_ports ports({pipe.string(), "", ""});
    harness::session run(shell::program_main, {.files = files, .printers = &ports});
    harness::expect_refusal(run, "I/O error. (Turn printer on?)");  // no reader for the reset
    stream_reader reader(pipe);
    print_all(run);
    reader.writer_opened();
    EXPECT_FALSE(run.shows("[ Error ]")) << run.dump();
    EXPECT_EQ(reader.to_end(), job);
}

TEST_F(printer_devices, a_pipe_with_a_reader_gets_every_string_whole_and_in_order) {
    const fs::path pipe = make_pipe();
    stream_reader reader(pipe);
    platform::posix_printer_ports ports({pipe.string(), "", pipe.string()});
    // More than the pipe holds: the writer waits for the reader between parts.
    const std::string first = sample_bytes(250'000);
    const std::string second(70'000, '\0');
    const long before = support::write_calls();
    ASSERT_EQ(ports.write_bytes(0, first), printer_ready);
    reader.writer_opened();
    ASSERT_EQ(ports.write_bytes(0, second), printer_ready);
    const long calls = support::write_calls() - before;
    // Each part of a string the pipe takes, and a retry now and then while it is full.
    if (before >= 0) {
        EXPECT_LT(calls, 1000);
    }
    ports.write_standard_bytes("standard\r\n");
    ports.write_standard('!');
    ports.flush();
    ports.end_standard();
    EXPECT_EQ(reader.to_end(), first + second + "standard\r\n!");
}

TEST_F(printer_devices, a_terminal_line_gets_every_byte_unchanged) {
    raw_terminal line;
    ASSERT_TRUE(line.opened());
    fd_reader reader(line.master());
    std::string job;
    for (int i = 0; i < 20'000; ++i)
        job += char(i % 256);
    {
        platform::posix_printer_ports ports({line.path(), "", line.path()});
        EXPECT_EQ(ports.status(0), printer_ready);
        EXPECT_EQ(ports.write_bytes(0, job), printer_ready);
        ports.write_standard_bytes(job);
    }
    line.close_line();  // the last writer gone: the reader sees the end
    const std::string read = reader.to_end();
    EXPECT_EQ(read.size(), 2 * job.size());
    EXPECT_TRUE(read == job + job);
}

// A pipe whose reader has stopped reading: once the pipe is full the device is busy for good,
// and the string ends in a time-out instead of holding the program.
TEST_F(printer_devices, a_device_that_stays_busy_gives_a_time_out) {
    const fs::path pipe = make_pipe();
    const int stalled = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);  // open, and never read
    ASSERT_GE(stalled, 0);
    platform::posix_printer_ports ports({pipe.string(), "", ""});
    const std::string job = sample_bytes(1'000'000);  // more than any pipe holds
    const std::uint8_t status = ports.write_bytes(0, job);
    EXPECT_TRUE(status & platform::printer_timeout) << int(status);
    EXPECT_FALSE(status & platform::printer_not_busy) << int(status);
    // What the pipe took is the start of the job, unchanged.
    std::string taken(job.size(), '\0');
    const ssize_t got = ::read(stalled, taken.data(), taken.size());
    ASSERT_GT(got, 0);
    taken.resize(std::size_t(got));
    EXPECT_EQ(taken, job.substr(0, taken.size()));
    ports.flush();
    ::close(stalled);
}

// A device that fails every write: the write and every status after it report an I/O error
// until the end of the job.
TEST_F(printer_devices, a_device_that_takes_no_byte_is_an_io_error_until_the_job_ends) {
    platform::posix_printer_ports ports({"/dev/full", "", ""});
    EXPECT_TRUE(ports.write(0, 'x') & platform::printer_io_error);
    EXPECT_TRUE(ports.status(0) & platform::printer_io_error);
    EXPECT_TRUE(ports.write(0, 'y') & platform::printer_io_error);
    EXPECT_TRUE(ports.write_bytes(0, "a string") & platform::printer_io_error);
    EXPECT_TRUE(ports.flush_status(0) & platform::printer_io_error);
    // The next job starts afresh: the device is asked again.
    EXPECT_TRUE(ports.write_bytes(0, "again") & platform::printer_io_error);
    ports.flush();
    EXPECT_EQ(ports.flush_status(0), printer_ready);  // nothing lost since
    ports.write_standard_bytes("nothing to tell");
}

// Print all onto a device that fails every write tells the user, with the message of an I/O
// error, instead of finishing as if the labels had been printed.
TEST(printing_to_a_device, a_write_that_fails_is_told_as_an_io_error) {
    platform::posix_printer_ports ports({"/dev/full", "/dev/full", "/dev/full"});
    harness::session run(
        shell::program_main,
        {.files = {{"dirs.qbp", one_database_directory()},
                   {"labdb0.ldb", label_file({make_label({"One"}), make_label({"Two"})})}},
         .printers = &ports});
    // The printer reset at start-up is the first string that cannot be written.
    harness::expect_refusal(run, "I/O error. (Turn printer on?)");
    run.press(keys::ctrl_l);
    run.press(keys::enter);
    run.press({keys::escape, keys::escape, key_for('p'), key_for('p')});
    run.press(keys::enter);
    harness::expect_refusal(run, "I/O error. (Turn printer on?)");
}

// Type 'n print onto a plain file as the standard printer device: each line is appended whole,
// with the carriage return before every line feed.
TEST(printing_to_a_device, type_and_print_appends_the_typed_lines_to_the_standard_device) {
    support::temp_directory dir;
    const fs::path prn = dir.path() / "prn.out";
    support::write_file_bytes(prn, "before\r\n");
    platform::posix_printer_ports ports(
        {(dir.path() / "lpt1.prn").string(), (dir.path() / "lpt2.prn").string(), prn.string()});
    harness::session run(shell::program_main,
                         {.files = {{"dirs.qbp", one_database_directory()},
                                    {"labdb0.ldb", label_file({make_label({"One"})})}},
                          .printers = &ports});
    run.press(keys::ctrl_l);
    run.press(keys::enter);
    run.press(keys::function_key(6));
    run.type("Ann");
    run.press(keys::ctrl_enter);
    run.press(keys::enter);  // print it
    run.type("2");
    run.press(keys::enter);
    std::string one = "Ann" + std::string(36, ' ') + "\r\n";
    for (int line = 2; line <= 6; ++line)
        one += std::string(39, ' ') + "\r\n";
    one += "\r\n";
    EXPECT_EQ(support::file_bytes(prn), "before\r\n" + one + one);
}

}  // namespace
