// cmake --install into a temporary prefix, as a user installs QUILBY: the three programs run
// from the prefix's bin directory, the installed program finds its help file in the tree,
// and each program has a manual page that man can show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

// The result goes into a shell command, where single quotes keep blanks and $ signs in a path from
// being interpreted.
std::string quoted(const fs::path& path) {
    const std::string text = path.string();
    return "'" + text + "'";
}

// Each test gets a new fixture object and so an installation of its own, in a temporary directory.
class installed_tree : public testing::Test {
  protected:
    support::temp_directory prefix_dir;
    // Refers to the directory object above and must stay declared after it, because members are
    // initialised in the order of their declaration.
    const fs::path& prefix = prefix_dir.path();

    void SetUp() override {
        // Error output is merged into the captured output, so that a failed install shows its
        // reason in the test's message.
        const support::command_result install =
            support::run_command(quoted(CMAKE_COMMAND) + " --install " + quoted(QUILBY_BUILD_DIR) +
                                 " --prefix " + quoted(prefix) + " 2>&1");
        // A fatal failure in SetUp keeps the test body from running against a half-installed tree.
        ASSERT_EQ(install.status, 0) << install.output;
    }

    fs::path program(const std::string& name) const { return prefix / "bin" / name; }
    fs::path manual_page(const std::string& name) const {
        return prefix / "share" / "man" / "man1" / (name + ".1");
    }
};

struct program_call {
    const char* name;
    const char* arguments;
    const char* output_starts;
};

// The blank at the end of each expected start matters: "quilby " does not match the output of
// quilby-render, whose name goes on with a hyphen.
constexpr program_call program_calls[] = {
    {"quilby", "--version", "quilby "},
    {"quilby-render", "--version", "quilby-render "},
    {"quilby-render", "--help", "usage: quilby-render "},
    {"quilby-labels", "--help", "Usage: quilby-labels "},
};

TEST_F(installed_tree, each_program_runs_from_the_prefix) {
    for (const program_call& call : program_calls) {
        SCOPED_TRACE(std::string(call.name) + " " + call.arguments);
        const support::command_result run =
            support::run_command(quoted(program(call.name)) + " " + call.arguments + " 2>&1");
        EXPECT_EQ(run.status, 0) << run.output;
        // rfind with position 0 can match at the very start alone, so this tests for a prefix.
        EXPECT_EQ(run.output.rfind(call.output_starts, 0), 0u) << run.output;
    }
}

TEST_F(installed_tree, each_program_has_a_manual_page) {
    // The shell's command -v exits with 0 when it finds the program.
    const bool man_present = support::run_command("command -v man > /dev/null").status == 0;
    for (const char* name : {"quilby", "quilby-render", "quilby-labels"}) {
        SCOPED_TRACE(name);
        const std::string page = support::file_bytes(manual_page(name));
        ASSERT_NE(page.find(".TH"), std::string::npos) << "no manual page at " << manual_page(name);
        // Without man the page files are still checked for all three programs; just the display is
        // left out.
        if (!man_present) continue;
        // With cat as the pager man does not wait for a key, and the fixed width keeps the layout
        // independent of the terminal.
        const support::command_result shown = support::run_command(
            "MANPAGER=cat MANWIDTH=80 man -l " + quoted(manual_page(name)) + " 2>&1");
        EXPECT_EQ(shown.status, 0) << shown.output;
        EXPECT_NE(shown.output.find("SYNOPSIS"), std::string::npos) << shown.output;
        // Looks for the name followed by a blank and a hyphen, as in the page's NAME line, so the
        // page of quilby-render would not pass for that of quilby.
        EXPECT_NE(shown.output.find(std::string(name) + " -"), std::string::npos) << shown.output;
    }
    // The skip comes after the loop because it leaves the test at once, and the checks of the page
    // files must have run by then.
    if (!man_present) GTEST_SKIP() << "man is not installed: the pages were not shown";
}

// Started in a directory without a help file, the installed program reads the one in the
// tree's share/quilby (none lies beside it in bin).
TEST_F(installed_tree, the_program_finds_the_installed_help_file) {
    EXPECT_EQ(support::file_bytes(prefix / "share" / "quilby" / "QUILBY.HLP"),
              support::file_bytes(QUILBY_HELP_FILE));
    // With no copy beside the program, and none in the new work directory, the help shown below
    // has to come from share/quilby.
    EXPECT_FALSE(fs::exists(prefix / "bin" / "QUILBY.HLP"));
    // The installed files are checked before this, so a machine without tmux still tests them.
    if (!support::tmux_program::available()) GTEST_SKIP() << "tmux is not installed";
    support::temp_directory work;
    support::tmux_program terminal(work.path());  // ends before its directory goes
    ASSERT_TRUE(terminal.start(program("quilby").string()));
    ASSERT_TRUE(support::eventually([&] { return terminal.shows("Info window"); }))
        << terminal.screen();
    EXPECT_TRUE(terminal.press("F1", "FILES MENU")) << terminal.screen();
    EXPECT_TRUE(terminal.press("Escape", "[ Help ]", false)) << terminal.screen();
    ASSERT_TRUE(terminal.send("q"));
    // The status is compared as text, with its line break.
    EXPECT_EQ(terminal.exit_status(), "4\n");
    // Running the program must not leave a copy of the help file where it was started.
    EXPECT_FALSE(fs::exists(work.path() / "QUILBY.HLP"));
}

}  // namespace
