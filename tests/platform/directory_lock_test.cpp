// One program at a time works in a directory: the lock is taken once and refused to every
// other taker until the holder lets it go.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/directory_lock.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using outcome = platform::directory_lock::outcome;

class directory_lock : public ::testing::Test {
  protected:
    // temp_ has to come first: members are built in order of declaration, and dir_ is initialised
    // from it.
    support::temp_directory temp_;
    const fs::path& dir_ = temp_.path();
};

// Both locks live in one process, so the refusal works between lock objects and not just between
// programs. Destroying the first releases the directory, and the refused object can then try
// again.
TEST_F(directory_lock, a_second_taker_is_refused_until_the_first_lets_go) {
    auto first = std::make_unique<platform::directory_lock>();
    ASSERT_EQ(first->take(dir_.string()), outcome::held);
    platform::directory_lock second;
    EXPECT_EQ(second.take(dir_.string()), outcome::in_use);
    EXPECT_FALSE(second.held());
    first.reset();
    EXPECT_EQ(second.take(dir_.string()), outcome::held);
}

// Holding a directory does not cover the directories inside it.
TEST_F(directory_lock, another_directory_is_free_and_a_missing_one_fails) {
    platform::directory_lock here;
    ASSERT_EQ(here.take(dir_.string()), outcome::held);
    const fs::path other = dir_ / "other";
    fs::create_directory(other);
    platform::directory_lock there;
    EXPECT_EQ(there.take(other.string()), outcome::held);
    platform::directory_lock nowhere;
    EXPECT_EQ(nowhere.take((dir_ / "missing").string()), outcome::failed);
}

TEST_F(directory_lock, the_lock_leaves_no_file_behind) {
    platform::directory_lock lock;
    ASSERT_EQ(lock.take(dir_.string()), outcome::held);
    // Checked while the lock is still held, not after its release.
    EXPECT_TRUE(fs::is_empty(dir_));
}

// The program that holds a directory is told by its command name; a free directory has none.
TEST_F(directory_lock, the_holder_is_told_by_its_command_name) {
    EXPECT_EQ(platform::lock_holder_name(dir_.string()), "");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The holder has to be another process with a name of its own. It writes one byte after trying
    // the lock, and the parent's read blocks until then; otherwise the checks could run before the
    // lock is taken. The child then pauses with the lock in scope until it is killed.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::prctl(PR_SET_NAME, "quilby-labels");
        platform::directory_lock lock;
        const char taken = lock.take(dir_.string()) == outcome::held ? 'y' : 'n';
        (void)::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    platform::directory_lock second;
    EXPECT_EQ(second.take(dir_.string()), outcome::in_use);
    // The name has 13 characters, within the 15 that Linux keeps.
    EXPECT_EQ(platform::lock_holder_name(dir_.string()), "quilby-labels");
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
