// Printer ports on plain files, as set by QUILBY_LPT1, QUILBY_LPT2 and QUILBY_PRN.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/posix_printer_ports.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

class printer_ports : public ::testing::Test {
  protected:
    platform::printer_paths paths_for(const std::map<std::string, std::string>& settings) {
        return platform::printer_paths_from_settings(
            [&](const char* name) -> const char* {
                auto found = settings.find(name);
                return found == settings.end() ? nullptr : found->second.c_str();
            },
            dir_);
    }

    support::temp_directory scratch_;
    fs::path dir_ = scratch_.path();
};

TEST_F(printer_ports, without_settings_print_to_files_in_the_current_directory) {
    platform::printer_paths paths = paths_for({});
    EXPECT_EQ(paths.lpt1, (dir_ / "lpt1.prn").string());
    EXPECT_EQ(paths.lpt2, (dir_ / "lpt2.prn").string());
    EXPECT_EQ(paths.prn, paths.lpt1);
}

TEST_F(printer_ports, settings_name_the_files_relative_paths_from_the_current_directory) {
    platform::printer_paths paths =
        paths_for({{"QUILBY_LPT1", "first.out"}, {"QUILBY_LPT2", "/dev/null"}, {"QUILBY_PRN", ""}});
    EXPECT_EQ(paths.lpt1, (dir_ / "first.out").string());
    EXPECT_EQ(paths.lpt2, "/dev/null");
    EXPECT_EQ(paths.prn, paths.lpt1);  // an empty setting counts as none
    EXPECT_EQ(paths_for({{"QUILBY_PRN", "standard.out"}}).prn, (dir_ / "standard.out").string());
}

TEST_F(printer_ports, bytes_are_appended_unchanged_and_a_file_is_always_ready) {
    support::write_file_bytes(dir_ / "lpt1.prn", "earlier ");
    platform::posix_printer_ports ports(paths_for({}));
    EXPECT_EQ(ports.status(0), platform::printer_not_busy | platform::printer_selected);
    for (char ch : std::string("A\0\xff\n", 4)) {
        EXPECT_EQ(ports.write(0, std::uint8_t(ch)),
                  platform::printer_not_busy | platform::printer_selected);
    }
    ports.write(1, 'B');
    ports.write_standard('C');  // the standard printer device is LPT1 without a setting
    EXPECT_EQ(support::file_bytes(dir_ / "lpt1.prn"), std::string("earlier A\0\xff\nC", 13));
    EXPECT_EQ(support::file_bytes(dir_ / "lpt2.prn"), "B");
}

TEST_F(printer_ports, a_plain_file_is_written_in_blocks_that_reach_it_at_the_flush) {
    constexpr std::uint8_t ready = platform::printer_not_busy | platform::printer_selected;
    const std::string job(200 * 1024, 'j');
    {
        platform::posix_printer_ports ports(paths_for({{"QUILBY_PRN", "standard.out"}}));
        for (char ch : std::string("head"))
            ports.write(0, std::uint8_t(ch));
        EXPECT_EQ(support::file_bytes(dir_ / "lpt1.prn"), "");  // held back
        EXPECT_EQ(ports.status(0), ready);
        for (char ch : job)
            EXPECT_EQ(ports.write(0, std::uint8_t(ch)), ready);
        // Whole blocks have gone out already; the rest waits for the flush.
        const std::size_t written = support::file_bytes(dir_ / "lpt1.prn").size();
        EXPECT_GT(written, 128u * 1024);
        EXPECT_LT(written, job.size() + 4);
        ports.flush();
        EXPECT_EQ(support::file_bytes(dir_ / "lpt1.prn"), "head" + job);

        // After the flush the file is closed: a file taken away is made anew.
        fs::remove(dir_ / "lpt1.prn");
        ports.write(0, 'n');
        ports.write(1, 'b');
    }  // the ports flush when they end
    EXPECT_EQ(support::file_bytes(dir_ / "lpt1.prn"), "n");
    EXPECT_EQ(support::file_bytes(dir_ / "lpt2.prn"), "b");
}

// The standard printer device on a plain file takes each string whole, after what a port on
// the same file holds back, and the Background feed's single bytes between them.
TEST_F(printer_ports, the_standard_device_appends_whole_strings_after_the_ports_bytes) {
    support::write_file_bytes(dir_ / "lpt1.prn", "earlier ");
    platform::posix_printer_ports ports(paths_for({}));
    ports.write_bytes(0, "port ");
    ports.write_standard_bytes(std::string("typed\r\n\0", 8));
    ports.write_standard('f');
    ports.write_standard_bytes("");
    ports.write_bytes(0, " again");
    ports.flush();
    ports.write_standard_bytes("last");
    EXPECT_EQ(support::file_bytes(dir_ / "lpt1.prn"),
              std::string("earlier port typed\r\n\0f againlast", 32));
}

// Bytes a plain file holds back until the end of the job, which the disk then refuses: the
// flush tells it, where a job would otherwise count as printed.
TEST_F(printer_ports, held_back_bytes_the_file_refuses_at_the_flush_are_an_io_error) {
    constexpr std::uint8_t ready = platform::printer_not_busy | platform::printer_selected;
    platform::posix_printer_ports ports(
        paths_for({{"QUILBY_PRN", "standard.out"}, {"QUILBY_LPT2", "second.prn"}}));
    {
        const support::file_size_limit full_disk(1000);
        EXPECT_EQ(ports.write_bytes(0, std::string(1500, 'x')), ready);  // held back
        EXPECT_EQ(ports.write_bytes(1, "fits"), ready);
        EXPECT_TRUE(ports.flush_status(0) & platform::printer_io_error);
        ports.write_standard_bytes(std::string(1500, 's'));  // lost without a word, as on DOS
    }
    EXPECT_EQ(support::file_bytes(dir_ / "lpt1.prn").size(), 1000u);
    EXPECT_EQ(support::file_bytes(dir_ / "second.prn"), "fits");  // the flush ends both ports
    EXPECT_EQ(ports.flush_status(1), ready);
    EXPECT_EQ(ports.write_bytes(0, "next job"), ready);  // the next job starts afresh
    EXPECT_EQ(ports.flush_status(0), ready);
    EXPECT_TRUE(ports.flush_status(2) & platform::printer_io_error);  // there is no third port
}

TEST_F(printer_ports, a_path_that_cannot_be_opened_reports_an_io_error) {
    platform::posix_printer_ports ports(
        paths_for({{"QUILBY_LPT1", "no-such-directory/lpt1.prn"}, {"QUILBY_LPT2", "."}}));
    EXPECT_TRUE(ports.status(0) & platform::printer_io_error);
    EXPECT_TRUE(ports.write(0, 'x') & platform::printer_io_error);
    EXPECT_FALSE(fs::exists(dir_ / "no-such-directory"));
    EXPECT_TRUE(ports.status(1) & platform::printer_io_error);  // a directory
    EXPECT_TRUE(ports.write(1, 'x') & platform::printer_io_error);
    EXPECT_TRUE(ports.status(2) & platform::printer_io_error);  // there is no third port
    EXPECT_TRUE(ports.write(-1, 'x') & platform::printer_io_error);
}

TEST_F(printer_ports, a_device_that_is_not_a_parallel_port_is_ready_until_a_write_fails) {
    platform::posix_printer_ports ports(
        paths_for({{"QUILBY_LPT1", "/dev/null"}, {"QUILBY_LPT2", "/dev/full"}}));
    constexpr std::uint8_t ready = platform::printer_not_busy | platform::printer_selected;
    EXPECT_EQ(ports.status(0), ready);
    EXPECT_EQ(ports.write(0, 'x'), ready);
    EXPECT_EQ(ports.status(1), ready);
    EXPECT_TRUE(ports.write(1, 'x') & platform::printer_io_error);  // the device is full
}

// A named pipe to a printing program: nothing waits for a reader that is not there.
TEST_F(printer_ports, a_named_pipe_is_an_io_error_until_a_program_reads_it) {
    fs::path pipe = dir_ / "printer.pipe";
    ASSERT_EQ(std::system(("mkfifo '" + pipe.string() + "'").c_str()), 0);
    platform::posix_printer_ports ports(paths_for({{"QUILBY_LPT1", pipe.string()}}));
    EXPECT_TRUE(ports.status(0) & platform::printer_io_error);
    EXPECT_TRUE(ports.write(0, 'x') & platform::printer_io_error);
    ports.write_standard('x');

    std::FILE* reader = std::fopen(pipe.c_str(), "r+");  // read and write: opens at once
    ASSERT_NE(reader, nullptr);
    constexpr std::uint8_t ready = platform::printer_not_busy | platform::printer_selected;
    EXPECT_EQ(ports.status(0), ready);
    EXPECT_EQ(ports.write(0, 'A'), ready);
    EXPECT_EQ(std::fgetc(reader), 'A');
    std::fclose(reader);
}

TEST(printer_status, the_printer_drivers_register_maps_onto_the_bios_bits) {
    struct case_ {
        std::uint8_t lp_register;
        std::uint8_t bios;
    };
    // Register: bit 7 not busy, 6 acknowledge (low active), 5 paper out, 4 selected,
    // 3 error (low active).
    constexpr case_ cases[] = {
        {0xD8, 0x90},  // ready
        {0x58, 0x10},  // busy
        {0xF8, 0xB0},  // out of paper
        {0x90, 0xD8},  // acknowledging, error
        {0xDF, 0x90},  // the unused low bits are not reported
    };
    for (const case_& c : cases) {
        EXPECT_EQ(platform::bios_status_from_lp_register(c.lp_register), c.bios)
            << int(c.lp_register);
    }
}

// A parallel port's status after every byte: the string ends at the first byte after which
// the printer cannot go on, as the BIOS would stop there.
TEST(printer_status, a_parallel_port_stops_a_string_at_the_byte_whose_status_stops_it) {
    constexpr std::uint8_t ready = platform::printer_not_busy | platform::printer_selected;
    constexpr std::uint8_t busy = platform::printer_selected;
    struct case_ {
        std::uint8_t third_status;  // the status after the third byte of "abcde"
        const char* sent;
    };
    const case_ cases[] = {
        {ready, "abcde"},
        {busy, "abcde"},  // busy is no reason to stop: the next byte waits for it
        {ready | platform::printer_out_of_paper, "abc"},
        {platform::printer_not_busy, "abc"},  // not selected
        {busy | platform::printer_timeout, "abc"},
        {ready | platform::printer_io_error, "abc"},
    };
    for (const case_& c : cases) {
        std::string sent;
        const std::uint8_t after = platform::send_each_byte("abcde", [&](std::uint8_t byte) {
            sent += char(byte);
            return sent.size() == 3 ? c.third_status : ready;
        });
        EXPECT_EQ(sent, c.sent) << int(c.third_status);
        EXPECT_EQ(after, std::string(c.sent).size() == 5 ? ready : c.third_status);
    }
    EXPECT_EQ(platform::send_each_byte("", [](std::uint8_t) { return ready; }), 0);
}

}  // namespace
