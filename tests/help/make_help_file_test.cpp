// make_help_file: a source becomes the help file the reader finds its sections in; a source
// whose pages would not show as written is refused with the line at fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "help_file_writer.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace {

// Runs the help file maker as a separate program and checks what it writes and what it refuses.
// make_help_file puts the source in a temporary directory, runs the tool through the shell and
// returns its status, its error output and the file it wrote. One test compares that file byte for
// byte with the result of help_file_bytes; the other takes a table of sources, nearly all faulty,
// and looks for the message that names the fault.
struct tool_run {
    int status;
    std::string messages;
    std::string output;
};

tool_run make_help_file(const std::string& source) {
    const support::temp_directory temp;
    const std::filesystem::path& dir = temp.path();
    support::write_file_bytes(dir / "source.txt", source);
    const std::string command = std::string(MAKE_HELP_FILE) + " '" + (dir / "source.txt").string() +
                                "' '" + (dir / "QUILBY.HLP").string() + "' 2>'" +
                                (dir / "messages").string() + "'";
    // The tests only compare this status with 0, since its other values depend on the platform.
    tool_run run{std::system(command.c_str()), {}, {}};
    run.messages = support::file_bytes(dir / "messages");
    run.output = support::file_bytes(dir / "QUILBY.HLP");
    return run;
}

TEST(make_help_file, writes_the_sections_with_their_pages_and_leaves_out_notes) {
    // The blank line after FILES stays, but the two before @page are dropped. A reference may name
    // a later section in another case, and CR LF line ends are accepted.
    const tool_run run = make_help_file(
        "notes before the first section\n"
        "@section 1 Files\nFILES\n\nSee ^printing^ and ^^.\n\n\n@page\nsecond\n"
        "@note left out\n"
        "@section 18 Printing\r\nPRINTING\r\n");
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.output, help_build::help_file_bytes(
                              {{1, "Files", {{"FILES", "", "See ^printing^ and ^^."}, {"second"}}},
                               {18, "Printing", {{"PRINTING"}}}}));
}

TEST(make_help_file, refuses_pages_that_would_not_show_as_written) {
    struct bad_case {
        const char* name;
        std::string source;
        const char* message;
    };
    std::string long_page = "@section 1 A\n";
    for (int i = 0; i < 24; ++i)
        long_page += "line\n";
    // An empty message marks a source that must be accepted: ^A^ and 76 x show 77 characters,
    // which fit, while 78 do not. A page that is too long is reported at its first line, and a
    // repeated number or name at the second @section.
    const bad_case cases[] = {
        {"wide line", "@section 1 A\n" + std::string(78, 'x') + "\n",
         ":2: line shows 78 characters"},
        {"carets do not count", "@section 1 A\n^A^" + std::string(76, 'x') + "\n", ""},
        {"long page", long_page, ":2: page has 24 lines"},
        {"no such section", "@section 1 A\nsee ^B^\n", ":2: no section is named B"},
        {"page mark in the text", "@section 1 A\n*p\n", ":2: a line beginning with *P or *E"},
        {"end mark in the text", "@section 1 A\n*End\n", ":2: a line beginning with *P or *E"},
        {"lone caret", "@section 1 A\n2^3\n", ":2: a caret without its partner"},
        {"number twice", "@section 1 A\nx\n@section 1 B\ny\n", ":3: section number used twice"},
        {"name twice", "@section 1 A\nx\n@section 2 a\ny\n", ":3: section name used twice"},
        {"long name", "@section 1 " + std::string(30, 'n') + "\n",
         ":1: a section name has 1 to 29"},
        {"no number", "@section Files\n", ":1: @section needs a number"},
        {"number too large", "@section 40000 A\n", ":1: section number out of range"},
        {"tab", "@section 1 A\na\tb\n", ":2: only printable ASCII"},
        {"unknown directive", "@section 1 A\n@pages\n", ":2: unknown directive"},
        {"empty source", "", "no section"},
    };
    for (const bad_case& c : cases) {
        const tool_run run = make_help_file(c.source);
        if (*c.message == '\0') {
            EXPECT_EQ(run.status, 0) << c.name << ": " << run.messages;
            continue;
        }
        EXPECT_NE(run.status, 0) << c.name;
        // The table leaves out what the tool prints before the line number, so the message is
        // searched for anywhere in the output.
        EXPECT_NE(run.messages.find(c.message), std::string::npos)
            << c.name << ": " << run.messages;
        EXPECT_TRUE(run.output.empty()) << c.name;
    }
}

}  // namespace
