// Offering bytes to the standard printer device without waiting: a device or pipe that cannot
// take a byte now says so at once and leaves it untaken, so that the byte can be offered again;
// whatever it took arrives once and in order.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/posix_printer_ports.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Everything the pipe holds now, read without waiting.
std::string drain(int fd) {
    std::string read;
    char block[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, block, sizeof block)) > 0)
        read.append(block, std::size_t(got));
    return read;
}

std::uint8_t sample_byte(std::size_t index) {
    return std::uint8_t('A' + index % 26);
}

class standard_device_offer : public ::testing::Test {
  protected:
    fs::path make_pipe() {
        const fs::path pipe = dir_.path() / "printer.pipe";
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        return pipe;
    }
    support::temp_directory dir_;
};

// No program reads the pipe: nothing is taken; once one opens it, the bytes offered again
// reach it, the first of them included.
TEST_F(standard_device_offer, a_pipe_that_nobody_reads_takes_nothing_until_a_reader_comes) {
    const fs::path pipe = make_pipe();
    platform::posix_printer_ports ports({"", "", pipe.string()});
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_FALSE(ports.offer_standard('x'));
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (char ch : std::string("x then more"))
        EXPECT_TRUE(ports.offer_standard(std::uint8_t(ch)));
    EXPECT_EQ(drain(reader), "x then more");
    ports.end_standard();
    ::close(reader);
}

// A reader that has stopped reading: once the pipe is full the next byte is refused, and the
// pipe holds exactly the bytes taken before it; after the reader reads, the refused byte is
// taken and the stream goes on from it.
TEST_F(standard_device_offer, a_full_pipe_refuses_the_next_byte_and_takes_it_later) {
    const fs::path pipe = make_pipe();
    const int reader = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    platform::posix_printer_ports ports({"", "", pipe.string()});
    std::size_t taken = 0;
    while (taken < 4'000'000 && ports.offer_standard(sample_byte(taken)))
        ++taken;
    ASSERT_LT(taken, 4'000'000u) << "the pipe never filled";
    EXPECT_FALSE(ports.offer_standard(sample_byte(taken)));  // still full
    std::string expected;
    for (std::size_t i = 0; i < taken; ++i)
        expected += char(sample_byte(i));
    EXPECT_TRUE(drain(reader) == expected);
    for (std::size_t i = taken; i < taken + 10; ++i)
        EXPECT_TRUE(ports.offer_standard(sample_byte(i)));
    std::string rest;
    for (std::size_t i = taken; i < taken + 10; ++i)
        rest += char(sample_byte(i));
    EXPECT_EQ(drain(reader), rest);
    ports.end_standard();
    ::close(reader);
}

// The reader goes away: the byte is not taken, and a reader that comes later gets it.
TEST_F(standard_device_offer, a_pipe_whose_reader_went_is_opened_again_for_the_next_reader) {
    const fs::path pipe = make_pipe();
    platform::posix_printer_ports ports({"", "", pipe.string()});
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(ports.offer_standard('a'));
    EXPECT_EQ(drain(reader), "a");
    ::close(reader);
    EXPECT_FALSE(ports.offer_standard('b'));
    EXPECT_FALSE(ports.offer_standard('b'));
    reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(ports.offer_standard('b'));
    EXPECT_TRUE(ports.offer_standard('c'));
    EXPECT_EQ(drain(reader), "bc");
    ports.end_standard();
    ::close(reader);
}

// A plain file takes every byte, after what a port on the same file holds.
TEST_F(standard_device_offer, a_plain_file_takes_every_byte_after_the_bytes_of_its_port) {
    const fs::path file = dir_.path() / "prn.out";
    platform::posix_printer_ports ports({file.string(), "", file.string()});
    ports.write_bytes(0, "port ");
    for (char ch : std::string("fed"))
        EXPECT_TRUE(ports.offer_standard(std::uint8_t(ch)));
    ports.flush();
    EXPECT_EQ(support::file_bytes(file), "port fed");
}

}  // namespace
