// Printing through the system's own printer ports onto devices and named pipes: a job reaches a
// program reading a pipe as one stream, and a device that takes no byte is told, never silent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "harness/error_box.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/posix_printer_ports.h"
#include "print_session.h"
#include "shell/program_entry.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
namespace keys = kit::keys;
using harness::key_for;
using printing_test::label_file;
using printing_test::make_label;
using printing_test::one_database_directory;

// A program reading a named pipe to its end, as a printing program would.
class pipe_reader {
  public:
    // Until the writer under test has opened the pipe, the reader's own stand-in writer keeps
    // the stream from ending before it has begun.
    explicit pipe_reader(const fs::path& pipe) {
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
    ~pipe_reader() {
        writer_opened();
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    void writer_opened() {
        if (stand_in_ >= 0) ::close(stand_in_);
        stand_in_ = -1;
    }
    pipe_reader(const pipe_reader&) = delete;
    pipe_reader& operator=(const pipe_reader&) = delete;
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
    pipe_reader reader(pipe);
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
    pipe_reader reader(pipe);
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

// A device that fails every write: the write and every status after it report an I/O error
// until the end of the job.
TEST_F(printer_devices, a_device_that_takes_no_byte_is_an_io_error_until_the_job_ends) {
    platform::posix_printer_ports ports({"/dev/full", "", ""});
    EXPECT_TRUE(ports.write(0, 'x') & platform::printer_io_error);
    EXPECT_TRUE(ports.status(0) & platform::printer_io_error);
    EXPECT_TRUE(ports.write(0, 'y') & platform::printer_io_error);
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

}  // namespace
