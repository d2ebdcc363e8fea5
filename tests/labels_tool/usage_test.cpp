// The command line: help for every command, and exit status 2 with the reason and the usage
// for a command line that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labels_tool/labels_tool.h"
#include "tool_run.h"

namespace {

using labels_test::tool_directory;

// These cases call run_labels_tool directly with string streams, so the status and both outputs
// are checked in-process. Help has to go to out, because err must stay empty.
TEST(usage, every_command_has_its_help) {
    struct help_case {
        std::vector<std::string> arguments;
        const char* first_line;
    };
    const help_case cases[] = {
        {{"--help"}, "Usage: quilby-labels [-C DIR] COMMAND [OPTIONS]\n"},
        {{"list", "--help"}, "Usage: quilby-labels [-C DIR] list\n"},
        {{"import", "--help"},
         "Usage: quilby-labels [-C DIR] import --csv FILE [OPTIONS] DATABASE\n"},
        {{"export", "-h"}, "Usage: quilby-labels [-C DIR] export --csv DATABASE > FILE\n"},
        {{"print", "--help"}, "Usage: quilby-labels [-C DIR] print [--copies-field] DATABASE\n"},
    };
    for (const help_case& c : cases) {
        SCOPED_TRACE(c.first_line);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(labels_tool::run_labels_tool(c.arguments, {out, err, false}), 0);
        // The line break at the end of first_line keeps a longer usage line from passing for the
        // expected one, while the help below that line may change without touching this test.
        EXPECT_TRUE(out.str().starts_with(c.first_line)) << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

TEST(usage, a_wrong_command_line_gives_status_2_and_touches_nothing) {
    struct usage_case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // The test creates none of the input files named here, so a bad delimiter for a.csv has to be
    // refused before the file is found to be unreadable, which would give status 1. One import
    // reason appears twice because giving neither --csv nor --vcard is as wrong as giving both.
    const usage_case cases[] = {
        {{}, "no command given"},
        {{"lsit"}, "there is no command lsit"},
        {{"list", "--frobnicate"}, "there is no option --frobnicate"},
        {{"list", "A"}, "list takes no database"},
        {{"import", "A"}, "import needs --csv or --vcard (one of them)"},
        {{"import", "--csv", "a.csv", "--vcard", "b.vcf", "A"},
         "import needs --csv or --vcard (one of them)"},
        {{"import", "--csv", "a.csv"}, "import needs one DATABASE"},
        {{"export", "--csv", "--map", "line1=1", "A"}, "--map goes with import"},
        {{"import", "--vcard", "a.vcf", "--delimiter", ";", "A"},
         "--delimiter goes with import --csv"},
        {{"import", "--csv", "a.csv", "--delimiter", "ab", "A"},
         "--delimiter: \"ab\" is no delimiter; give one character other than a quote, or tab"},
        {{"import", "--csv", "a.csv", "--delimiter", "\"", "A"},
         "--delimiter: \"\"\" is no delimiter; give one character other than a quote, or tab"},
        {{"import", "--csv", "a.csv", "--delimiter"},
         "--delimiter needs a character (, ; tab ...)"},
        {{"export", "--csv", "--encoding", "latin1", "A"}, "--encoding goes with import"},
        {{"import", "--csv", "a.csv", "--encoding"},
         "--encoding needs the name of a character set (windows-1252 ...)"},
        {{"import", "--vcard", "a.vcf", "--address", "holiday", "A"},
         "--address takes home, work, pref or all"},
        {{"import", "--csv", "a.csv", "--address", "home", "A"},
         "--address goes with import --vcard"},
        {{"import", "--csv"}, "--csv needs a file"},
        {{"export", "A", "B", "--csv"}, "export needs one DATABASE"},
        {{"export", "A"}, "export needs --csv or --vcard (one of them)"},
        {{"-C"}, "-C needs a directory"},
        {{"print", "--csv", "A"}, "print takes no --csv, --vcard or --map"},
        {{"export", "--csv", "--copies-field", "A"}, "--copies-field goes with print"},
        {{"print"}, "print needs one DATABASE"},
    };
    for (const usage_case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case gets a new directory, so a file left behind by one case cannot make the next
        // one fail.
        tool_directory dir;
        // The directory goes in front of the case's own arguments. The empty case thus runs as "-C
        // DIR", which still names no command, and the case "-C" runs as "-C DIR -C", where the
        // second -C lacks its value.
        std::vector<std::string> arguments = {"-C", dir.path().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(labels_tool::run_labels_tool(arguments, {out, err, false}), 2);
        // The line break and the usage must follow the reason at once, so a message that goes on
        // after the expected words fails.
        EXPECT_TRUE(err.str().starts_with(std::string("quilby-labels: ") + c.reason + "\nUsage: "))
            << err.str();
        EXPECT_EQ(out.str(), "");
        EXPECT_TRUE(dir.files().empty());
    }
}

// These command lines are well formed, and it is the work that fails, hence status 1 instead of 2.
// One directory serves all the steps, so the last check can look back on them together.
TEST(usage, failures_give_status_1) {
    tool_directory dir;
    struct failure_case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The first message stops where the path of the temporary directory would follow, which is why
    // messages are compared by their beginning.
    const failure_case cases[] = {
        {{"export", "--csv", "Nobody"}, "quilby-labels: there is no database Nobody in "},
        {{"import", "--csv", "/no/such/file.csv", "A"},
         "quilby-labels: /no/such/file.csv cannot be read\n"},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> arguments = {"-C", dir.path().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(labels_tool::run_labels_tool(arguments, {out, err, false}), 1);
        EXPECT_TRUE(err.str().starts_with(c.message)) << err.str();
    }
    dir.write("a.csv", "Name\nAnn\n");
    // Thirty characters is one more than the limit of 29. The CSV file is present and holds a
    // record, so the name is what stops this import.
    const auto long_name =
        dir.run({"import", "--csv", (dir.path() / "a.csv").string(), std::string(30, 'N')});
    EXPECT_EQ(long_name.status, 1);
    EXPECT_EQ(long_name.err,
              "quilby-labels: a database name is 1 to 29 characters; nothing was written\n");
    std::ostringstream out;
    std::ostringstream err;
    // This call goes to run_labels_tool itself because -C has to point at a directory that was not
    // created.
    EXPECT_EQ(labels_tool::run_labels_tool({"-C", (dir.path() / "nowhere").string(), "list"},
                                           {out, err, false}),
              1);
    EXPECT_TRUE(err.str().starts_with("quilby-labels: cannot work in ")) << err.str();
    // Two imports have failed by now, and the list still finds no database, so neither of them
    // left one behind.
    EXPECT_EQ(dir.run({"list"}).out, "No databases in " + dir.path().string() + ".\n");
}

}  // namespace
