// One program at a time in a directory: while QUILBY runs there, a second start is refused
// with a message and exit status 1 and touches no file; once the first has ended, a new start
// works again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/command_output.h"
#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

using support::command_result;

// Runs the program without a terminal in `dir`, standard error caught.
command_result run_beside(const fs::path& dir) {
    return support::run_command("cd '" + dir.string() + "' && '" + QUILBY_BINARY +
                                "' 2>&1 < /dev/null");
}

std::map<std::string, std::uintmax_t> files_in(const fs::path& dir) {
    std::map<std::string, std::uintmax_t> sizes;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        sizes[entry.path().filename().string()] = entry.file_size();
    return sizes;
}

TEST(directory_lock, a_second_program_in_the_same_directory_is_refused) {
    if (!support::tmux_program::available()) GTEST_SKIP() << "tmux is not installed";
    support::temp_directory dir;
    support::tmux_program first(dir.path());
    ASSERT_TRUE(first.start(QUILBY_BINARY));
    ASSERT_TRUE(support::eventually([&] { return first.shows("Info window"); }));
    const auto before = files_in(dir.path());

    const command_result second = run_beside(dir.path());
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.output, "QUILBY is already running in this directory.\n");
    EXPECT_EQ(files_in(dir.path()), before);

    first.send("q");
    EXPECT_EQ(first.exit_status(), "4\n");
    support::tmux_program again(dir.path());
    ASSERT_TRUE(again.start(QUILBY_BINARY));
    EXPECT_TRUE(support::eventually([&] { return again.shows("Info window"); }));
    again.send("q");
    EXPECT_EQ(again.exit_status(), "4\n");
}

}  // namespace
