// Printing a whole database from the command line: the formatter's rows to the printer port
// of "label.prt", each label once or, with --copies-field, as often as its copies say; a
// printer that is not ready fails the command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "printing/print_session.h"
#include "support/file_size_limit.h"
#include "tool_run.h"

namespace {

using labels_test::tool_directory;

const std::string crlf = "\r\n";

std::string label_bytes(const std::string& line1) {
    std::string bytes = line1 + std::string(40 - line1.size(), ' ') + crlf;
    for (int line = 2; line <= 6; ++line)
        bytes += std::string(40, ' ') + crlf;
    return bytes;
}

std::string end_of_job() {
    std::string bytes;
    for (int line = 0; line < 6; ++line)
        bytes += crlf;
    return bytes;
}

void three_labels(const tool_directory& dir) {
    dir.write("in.csv", "Line 1,Copies\nOne,01\nTwo,02\nThree,00\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"}).status, 0);
}

TEST(print, every_label_goes_through_the_formatter_to_the_printer_port) {
    struct print_case {
        bool copies_field;
        std::string labels;
        const char* summary;
    };
    const print_case cases[] = {
        {false, label_bytes("One") + label_bytes("Two") + label_bytes("Three"),
         "quilby-labels: 3 labels of A printed.\n"},
        {true, label_bytes("One") + label_bytes("Two") + label_bytes("Two"),
         "quilby-labels: 3 labels of A printed.\n"},
    };
    for (const print_case& c : cases) {
        SCOPED_TRACE(c.copies_field);
        tool_directory dir;
        three_labels(dir);
        const auto result =
            c.copies_field ? dir.run({"print", "--copies-field", "A"}) : dir.run({"print", "A"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, c.summary);
        EXPECT_EQ(dir.read("lpt1.prn"), "\x1b@" + c.labels + end_of_job());
        // The factory settings are written down when there were none, as QUILBY does.
        EXPECT_EQ(dir.read("label.prt").size(), 146u);
    }
}

TEST(print, a_printer_that_is_not_ready_fails_the_command) {
    tool_directory dir;
    three_labels(dir);
    std::filesystem::create_directory(dir.path() / "lpt1.prn");  // cannot be written
    const auto result = dir.run({"print", "A"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "quilby-labels: the printer stopped the job: I/O error. (Turn printer on?)\n");
    const auto missing = dir.run({"print", "B"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "quilby-labels: there is no database B in " + dir.path().string() + "\n");
}

// The printer port on a device that is not a parallel port: the job goes in blocks, and one
// the device refuses fails the command.
TEST(print, a_device_takes_the_job_or_fails_the_command) {
    struct device_case {
        const char* device;
        int status;
        const char* err;
    };
    const device_case cases[] = {
        {"/dev/null", 0, "quilby-labels: 3 labels of A printed.\n"},
        {"/dev/full", 1,
         "quilby-labels: the printer stopped the job: I/O error. (Turn printer on?)\n"},
    };
    for (const device_case& c : cases) {
        SCOPED_TRACE(c.device);
        tool_directory dir;
        three_labels(dir);
        const char* before = std::getenv("QUILBY_LPT1");
        const std::string kept = before ? before : "";
        ::setenv("QUILBY_LPT1", c.device, 1);
        const auto result = dir.run({"print", "A"});
        if (before) {
            ::setenv("QUILBY_LPT1", kept.c_str(), 1);
        } else {
            ::unsetenv("QUILBY_LPT1");
        }
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "lpt1.prn"));
    }
}

// The labels reach a plain file at the end of the job, and the disk takes only part of them:
// the command fails instead of telling that they were printed.
TEST(print, bytes_the_printer_file_refuses_at_the_end_of_the_job_fail_the_command) {
    tool_directory dir;
    three_labels(dir);
    const auto result = [&] {
        const support::file_size_limit full_disk(500);  // the job is about 750 bytes
        return dir.run({"print", "A"});
    }();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "quilby-labels: the printer stopped the job: I/O error. (Turn printer on?)\n");
    EXPECT_EQ(dir.read("lpt1.prn").size(), 500u);
}

}  // namespace

namespace {

// The companion prints a database byte for byte as Print all does, across a sheet of three
// labels a row with their copies.
class print_like_print_all : public printing_test::print_session {};

TEST_F(print_like_print_all, the_same_bytes_reach_the_printer) {
    using printing_test::make_label;
    const std::vector<core::label_record> labels = {
        make_label({"One", "1 High Street", "Little Town"}, "01"),
        make_label({"Two", "", "Town of Two"}, "02"), make_label({"Three"}, "00"),
        make_label({"Four", "4 Road", "", "", "", "Sixth line"}, "03")};
    const std::string settings = printing_test::settings_file([](core::printer_settings& p) {
        p.labels_per_line = 3;
        p.label_width = 24;
        p.spaces_between = 2;
        p.lines_between = 1;
    });
    labels_test::tool_directory dir;
    dir.write("dirs.qbp", printing_test::one_database_directory());
    dir.write("labdb0.ldb", printing_test::label_file(labels));
    dir.write("label.prt", settings);
    const auto result = dir.run({"print", "--copies-field", "Customers"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "quilby-labels: 6 labels of Customers printed.\n");
    const std::string from_companion = dir.read("lpt1.prn");

    start_loaded(labels, settings);
    printing_item('p');
    s().press(printing_test::keys::enter);
    EXPECT_EQ(from_companion, printing_test::reset_bytes + printed());
}

}  // namespace
