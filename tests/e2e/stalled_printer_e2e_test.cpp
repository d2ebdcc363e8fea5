// The built program feeding a Background print job to a standard printer device that takes
// nothing for a while: a named pipe that no program reads yet, or one whose reader has let it
// fill up. Meanwhile the program goes on answering its keys; once the pipe is read, the reader
// gets the whole job, each byte once and in order, and the spool file goes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/file_bytes.h"
#include "support/pipe_reader.h"
#include "support/program_files.h"
#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

class stalled_printer : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (!support::tmux_program::available()) GTEST_SKIP() << "tmux is not installed";
        std::string labels;
        for (int n = 1; n <= 40; ++n)
            labels += support::label_record_bytes("Label number " + std::to_string(n));
        support::write_file_bytes(dir.path() / "dirs.qbp",
                                  support::directory_with("Stalled printer"));
        support::write_file_bytes(dir.path() / "labdb0.ldb", labels);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    }
    bool spool_left() const { return fs::exists(dir.path() / "to_print.qbx"); }

    support::temp_directory dir;
    fs::path pipe = dir.path() / "printer.pipe";
};

TEST_P(stalled_printer, keys_are_answered_while_the_feed_waits_and_the_job_arrives_whole) {
    const bool reader_filled_the_pipe = GetParam();
    support::pipe_reader reader(pipe);
    const std::string filler = reader_filled_the_pipe ? reader.hold_full() : "";
    std::optional<support::tmux_program> program;
    program.emplace(dir.path());
    ASSERT_TRUE(program->start(QUILBY_BINARY, {"QUILBY_PRN=" + pipe.string()}));
    ASSERT_TRUE(support::eventually([&] { return program->shows("Info window"); }));
    // Load the database, choose the Background engine, and Print all.
    ASSERT_TRUE(program->press("C-l", "Stalled printer"));
    ASSERT_TRUE(program->press("Enter", "Number of labels: 40")) << program->screen();
    ASSERT_TRUE(program->press("p", "Print all"));
    ASSERT_TRUE(program->press("e", "Background mode"));
    ASSERT_TRUE(program->press("b", "Background      "));
    ASSERT_TRUE(program->press("Escape", "Background mode", false));
    ASSERT_TRUE(program->press("p", "Do you wish to print")) << program->screen();
    ASSERT_TRUE(program->send("Enter"));
    ASSERT_TRUE(support::eventually([&] { return !program->shows("Do you wish to print"); }));

    // The printer takes nothing, and the menus still open and close at the keys.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(program->press("Escape", "Print all", false)) << program->screen();
        ASSERT_TRUE(program->press("p", "Print all")) << program->screen();
    }
    // The job has ended and nothing of it has gone: the spool file holds it whole.
    ASSERT_TRUE(spool_left());
    const std::string spooled = support::file_bytes(dir.path() / "to_print.qbx");
    ASSERT_GT(spooled.size(), 1000u);

    reader.start_reading();
    ASSERT_TRUE(support::eventually([&] { return !spool_left(); }, 60));
    const std::string read = reader.settled();
    EXPECT_EQ(read.size(), filler.size() + support::as_printed(spooled).size());
    EXPECT_TRUE(read == filler + support::as_printed(spooled));
    ASSERT_TRUE(program->press("Escape", "Print all", false));
    program->send("q");
    EXPECT_EQ(program->exit_status(), "4\n");
}

INSTANTIATE_TEST_SUITE_P(pipes, stalled_printer, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param_info) {
                             return param_info.param ? "read_after_its_reader_filled_it"
                                                     : "read_by_no_program_at_first";
                         });

}  // namespace
