// Commands run without a shell, their output captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/posix_command_runner.h"

namespace {

struct run_result {
    platform::command_result result;
    std::string output;
};

// Joins the output chunks in the order they arrive, so the tests see one text however it was cut
// up.
run_result run(const std::vector<std::string>& argv) {
    platform::posix_command_runner runner;
    run_result r;
    r.result = runner.run(argv, [&](const std::string& chunk) { r.output += chunk; });
    return r;
}

// A shell would split at the semicolon and expand $HOME and *; here they reach printf as typed.
TEST(command_runner, arguments_reach_the_command_unchanged) {
    run_result r = run({"printf", "%s|%s", "a b;c", "$HOME *"});
    EXPECT_TRUE(r.result.started);
    EXPECT_EQ(r.result.exit_status, 0);
    EXPECT_EQ(r.output, "a b;c|$HOME *");
}

TEST(command_runner, error_output_and_exit_status_come_back) {
    run_result r = run({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_TRUE(r.result.started);
    EXPECT_EQ(r.result.exit_status, 3);
    EXPECT_EQ(r.output, "out\nerr\n");
}

TEST(command_runner, a_command_that_does_not_exist_is_not_started) {
    run_result r = run({"quilby-no-such-command", "file"});
    EXPECT_FALSE(r.result.started);
    EXPECT_EQ(r.output, "");
    // An empty argument list and an empty command name also count as not started.
    EXPECT_FALSE(run({}).result.started);
    EXPECT_FALSE(run({""}).result.started);
}

// Without arguments cat copies its input, so empty output and a prompt return mean that its input
// ended at once.
TEST(command_runner, the_command_reads_nothing_from_the_terminal) {
    run_result r = run({"cat"});
    EXPECT_TRUE(r.result.started);
    EXPECT_EQ(r.output, "");
}

// A command that leaves a program running in the background, holding its output open, has
// still ended: the wait for it ends with it.
TEST(command_runner, a_program_left_in_the_background_does_not_hold_the_wait) {
    // sleep inherits the output, so waiting for that to close would take 1000 seconds. The shell
    // prints sleep's process id first, for the kill at the end.
    run_result r = run({"sh", "-c", "sleep 1000 & echo $!; echo done"});
    EXPECT_TRUE(r.result.started);
    EXPECT_EQ(r.result.exit_status, 0);
    std::size_t line_end = r.output.find('\n');
    ASSERT_NE(line_end, std::string::npos);
    EXPECT_EQ(r.output.substr(line_end), "\ndone\n");
    std::system(("kill " + r.output.substr(0, line_end)).c_str());
}

// 300000 bytes exceed the 64 KiB a Linux pipe holds by default, so the output has to be read while
// the command still runs.
TEST(command_runner, long_output_arrives_whole) {
    run_result r = run({"head", "-c", "300000", "/dev/zero"});
    EXPECT_EQ(r.result.exit_status, 0);
    EXPECT_EQ(r.output.size(), 300000u);
}

}  // namespace
