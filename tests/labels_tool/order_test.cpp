// sort and dedupe: the order and the groups they find, what they leave in the label file, and
// how they refuse what they cannot do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "tool_run.h"

namespace {

using labels_test::record_text;
using labels_test::tool_directory;

// A database "People" made from the CSV rows (columns Name, Street, ZIP, Copies).
void people(const tool_directory& dir, const std::vector<std::string>& rows) {
    std::string text = "Name,Street,ZIP,Copies\n";
    for (const std::string& row : rows)
        text += row + "\n";
    dir.write("people.csv", text);
    // The name goes into both line1 and key1 and the ZIP into both line3 and key2, so the tests
    // can work on the same values as keys or as address lines.
    const auto made =
        dir.run({"import", "--csv", (dir.path() / "people.csv").string(), "--map",
                 "line1=Name;line2=Street;line3=ZIP;key1=Name;key2=ZIP;copies=Copies", "People"});
    // A failed ASSERT leaves only this helper: the calling test runs on, with the failure
    // recorded.
    ASSERT_EQ(made.status, 0) << made.err;
}

// Field `field` (file order: key1-key4, line1-line6, copies) of every label, joined by "/".
std::string fields_of(const tool_directory& dir, int field) {
    // A record takes 283 bytes: four keys of 10, six lines of 40 and 3 for the copies. The
    // division below drops a partial record at the end of the file.
    const std::string file = dir.read("labdb0.ldb");
    std::string joined;
    for (std::size_t n = 0; n < file.size() / 283; ++n) {
        // The added bar gives the copies, the last field, an end mark like the others have. For
        // field 4 the loop cuts four fields away, so the text then begins with line1. A bar inside
        // a field would shift the count.
        std::string text = record_text(file, n) + "|";
        for (int skip = 0; skip < field; ++skip)
            text.erase(0, text.find('|') + 1);
        // An empty field keeps its place between the slashes: the values a, nothing and b give
        // "a//b".
        if (n > 0) joined += '/';
        joined += text.substr(0, text.find('|'));
    }
    return joined;
}

// The four keys are fields 0 to 3, so line1 is field 4.
std::string first_lines(const tool_directory& dir) {
    return fields_of(dir, 4);
}

TEST(order, sort_puts_the_labels_in_the_order_of_their_fields) {
    struct sort_case {
        std::vector<std::string> options;
        const char* order;
    };
    // Two names differ only in case, two ZIPs occur twice and one has leading zeros, so ties and
    // both ways of comparing digits show in the result. The streets already rise from 1 to 5, so
    // sorting by line2 must leave the file's order.
    const std::vector<std::string> rows = {"bob,1 Elm,10010,1", "Ann,2 Oak,9001,1",
                                           "cid,3 Ash,9001,1", "ann,4 Fir,00900,1",
                                           "Dan,5 Yew,10010,1"};
    // With --reverse, equal labels still keep their file order: bob stays before Dan and Ann
    // before cid. Sorting upwards and then turning the whole list round would give
    // Dan/bob/cid/Ann/ann instead.
    const sort_case cases[] = {
        {{"--by", "key1"}, "Ann/ann/bob/cid/Dan"},       // case-blind, equal ones keep their order
        {{"--by", "key2,key1"}, "ann/bob/Dan/Ann/cid"},  // digits as characters
        {{"--by", "key2,key1", "--numeric"}, "ann/Ann/cid/bob/Dan"},  // 900 < 9001 < 10010
        {{"--by", "key2", "--numeric", "--reverse"}, "bob/Dan/Ann/cid/ann"},
        {{"--by", "line2"}, "bob/Ann/cid/ann/Dan"},
    };
    for (const sort_case& c : cases) {
        SCOPED_TRACE(c.order);
        // Sorting rewrites the label file, so each case imports the rows again into a new
        // directory.
        tool_directory dir;
        people(dir, rows);
        std::vector<std::string> arguments = {"sort"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("People");
        const auto result = dir.run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(first_lines(dir), c.order);
        // The field list is read from options[1], so every case has to begin its options with
        // --by.
        EXPECT_EQ(result.err,
                  "quilby-labels: 5 labels of People sorted by " + c.options[1] + ".\n");
    }
}

TEST(order, dedupe_keeps_the_first_of_each_address_with_the_copies_of_all) {
    struct dedupe_case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> options;
        const char* kept;     // first lines left, in order
        const char* copies;   // the copies of the labels left, in order
        const char* summary;  // after "quilby-labels: "
    };
    // In the first case 2 and 3 copies add up to "05", written with two digits, while Bob's label,
    // in no group, keeps its "1" as imported. In the second, "x" cannot be added to, so it stays
    // and the 2 goes with the removed label.
    const dedupe_case cases[] = {
        {"case, blanks and punctuation",
         {"Ann Lee,1 Main St.,10010,2", "Bob,2 Oak,9001,1", "ANN  LEE,1 main st,10010,3"},
         {},
         "Ann Lee/Bob",
         "05/1",
         "1 group of the same address, 2 labels in them; 1 label removed, 2 labels kept in "
         "People.\n"},
        {"copies that are no number stay",
         {"Ann,1 Elm,1,x", "Ann,1 Elm,1,2"},
         {},
         "Ann",
         "x",
         "1 group of the same address, 2 labels in them; 1 label removed, 1 label kept in "
         "People.\n"},
        {"another street is another address",
         {"Ann,1 Elm,1,1", "Ann,2 Elm,1,1"},
         {},
         "Ann/Ann",
         "1/1",
         "0 groups of the same address, 0 labels in them; nothing was changed.\n"},
        {"--by compares only those fields",
         {"Ann,1 Elm,1,1", "Ann,2 Elm,1,1", "Bob,1 Elm,1,1"},
         {"--by", "line1"},
         "Ann/Bob",
         "02/1",
         "1 group of the same address, 2 labels in them; 1 label removed, 2 labels kept in "
         "People.\n"},
        {"--dry-run changes nothing",
         {"Ann,1 Elm,1,1", "Bob,2 Oak,2,1", "ann,1 elm,1,1"},
         {"--dry-run"},
         "Ann/Bob/ann",
         "1/1/1",
         "1 group of the same address, 2 labels in them; nothing was changed.\n"},
    };
    for (const dedupe_case& c : cases) {
        SCOPED_TRACE(c.name);
        tool_directory dir;
        people(dir, c.rows);
        std::vector<std::string> arguments = {"dedupe"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("People");
        const auto result = dir.run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        // The whole error stream is compared, so an extra warning would fail the case as well.
        EXPECT_EQ(result.err, std::string("quilby-labels: ") + c.summary);
        EXPECT_EQ(first_lines(dir), c.kept);
        EXPECT_EQ(fields_of(dir, 10), c.copies);
    }
}

TEST(order, dedupe_dry_run_lists_each_group) {
    tool_directory dir;
    // The two groups are interleaved, so members must be found even when they are not neighbours.
    people(dir,
           {"Ann,1 Elm,1,1", "Bob,2 Oak,2,1", "ann,1 elm.,1,1", "bob,2 OAK,2,1", "ANN,1 Elm,1,1"});
    const auto result = dir.run({"dedupe", "--dry-run", "People"});
    EXPECT_EQ(result.status, 0);
    // Labels are counted from 1, groups come in the order of their first labels, and the address
    // shown is the first label's: Ann, not ann or ANN.
    EXPECT_EQ(result.out, "labels 1, 3, 5: Ann; 1 Elm; 1;\nlabels 2, 4: Bob; 2 Oak; 2;\n");
}

TEST(order, bad_requests_are_refused_and_change_nothing) {
    struct bad_case {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    };
    // Status 2 goes with options that are missing or do not fit the command, status 1 with a field
    // list or a database that cannot be used. The comma after key1 leaves an empty field name,
    // which is refused too. A null message leaves the text unchecked.
    const bad_case cases[] = {
        {{"sort", "People"}, 2, "quilby-labels: sort needs --by FIELDS\n"},
        {{"sort", "--by", "key5", "People"},
         1,
         "quilby-labels: --by: the fields are key1-key4 and line1-line6, such as key2,key1\n"},
        {{"sort", "--by", "key1,", "People"},
         1,
         "quilby-labels: --by: the fields are key1-key4 and line1-line6, such as key2,key1\n"},
        {{"dedupe", "--numeric", "People"},
         2,
         "quilby-labels: --numeric and --reverse go with sort\n"},
        {{"sort", "--by", "key1", "--dry-run", "People"},
         2,
         "quilby-labels: --dry-run goes with dedupe\n"},
        {{"sort", "--by", "key1", "Nobody"}, 1, nullptr},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        tool_directory dir;
        // Bob stands before Ann, so a sort by key1 that ran in spite of the refusal would change
        // the file.
        people(dir, {"Bob,1 Elm,1,1", "Ann,2 Oak,2,1"});
        const auto before = dir.files();
        const auto result = dir.run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        if (c.message) {
            EXPECT_TRUE(result.err.starts_with(c.message)) << result.err;
        }
        // Comparing the whole directory also catches a stray file left behind, not just a changed
        // database.
        EXPECT_EQ(dir.files(), before);
    }
}

TEST(order, a_full_disk_fails_the_new_file_and_changes_nothing) {
    // 600 labels of 300 addresses, more than the disk takes of a new file.
    std::vector<std::string> rows;
    // 7 and 300 have no common factor, so the first 300 values of n give each number once, out of
    // order, and the next 300 repeat them. Sort then has to write 600 records and dedupe 300, both
    // above the limit of 100.
    for (int n = 0; n < 600; ++n)
        rows.push_back("Person " + std::to_string(n * 7 % 300) + ",1 Elm,1,1");
    const std::vector<std::vector<std::string>> commands = {{"sort", "--by", "line1", "People"},
                                                            {"dedupe", "People"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front());
        tool_directory dir;
        people(dir, rows);
        const auto before = dir.files();
        labels_test::tool_result result;
        {
            // The tool runs inside the test's process, so the limit set here reaches it. The
            // import comes before it because its own 600 records would not fit, and the braces end
            // it before the checks.
            const support::file_size_limit full(100 * 283);
            result = dir.run(command);
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("labdb0.ldb could not be written; nothing was changed"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(dir.files(), before);
    }
}

}  // namespace
