// Beside a running QUILBY: the built companion refuses to write into its directory, with a
// message and exit status 1, and changes no file; it reads (list, export) all the same. Once
// QUILBY has ended, the import works.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/directory_lock.h"

#include "support/command_output.h"
#include "support/tmux_program.h"
#include "tool_run.h"

namespace {

using labels_test::tool_directory;

using support::command_result;

// The built companion with the arguments, standard output and standard error caught together.
command_result run_companion(const std::string& arguments) {
    return support::run_command(std::string("'") + QUILBY_LABELS_BINARY + "' " + arguments +
                                " 2>&1 < /dev/null");
}

TEST(directory_lock, a_running_quilby_keeps_the_companion_from_writing) {
    if (!support::tmux_program::available()) GTEST_SKIP() << "tmux is not installed";
    tool_directory dir;
    const std::string path = dir.path().string();
    dir.write("a.csv", "Name\nAnn\n");
    const std::string import = "-C '" + path + "' import --csv '" + path + "/a.csv' Mail";
    ASSERT_EQ(run_companion(import).status, 0);

    support::tmux_program quilby(dir.path());
    ASSERT_TRUE(quilby.start(QUILBY_BINARY));
    ASSERT_TRUE(support::eventually([&] { return quilby.shows("Info window"); }));
    const auto before = dir.files();
    const command_result refused = run_companion(import);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output,
              "quilby-labels: QUILBY is running in " + path + "; close it first.\n");
    EXPECT_EQ(dir.files(), before);
    const command_result print_refused = run_companion("-C '" + path + "' print Mail");
    EXPECT_EQ(print_refused.status, 1);
    EXPECT_EQ(print_refused.output, refused.output);
    EXPECT_EQ(dir.files(), before);

    const command_result listed = run_companion("-C '" + path + "' list");
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.output, "Slot   Labels  Database\n   0        1  Mail\n");
    const command_result exported = run_companion("-C '" + path + "' export --csv Mail");
    EXPECT_EQ(exported.status, 0);
    EXPECT_NE(exported.output.find("\"Ann\""), std::string::npos) << exported.output;

    quilby.send("q");
    EXPECT_EQ(quilby.exit_status(), "4\n");
    const command_result after = run_companion(import);
    EXPECT_EQ(after.status, 0) << after.output;
    EXPECT_EQ(dir.read("labdb0.ldb").size(), 2 * 283u);
}

// While another quilby-labels writes into the directory (a child under that command name
// holds its lock), an import is refused with that program's name and writes nothing.
TEST(directory_lock, a_running_companion_is_named_as_the_holder) {
    tool_directory dir;
    const std::string path = dir.path().string();
    dir.write("a.csv", "Name\nAnn\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::prctl(PR_SET_NAME, "quilby-labels");
        platform::directory_lock lock;
        const char taken = lock.take(path) == platform::directory_lock::outcome::held ? 'y' : 'n';
        (void)::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    const auto before = dir.files();
    const auto refused = dir.run({"import", "--csv", path + "/a.csv", "Mail"});
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "quilby-labels: quilby-labels is running in " + path + "; wait for it to finish.\n");
    EXPECT_EQ(dir.files(), before);
}

}  // namespace
