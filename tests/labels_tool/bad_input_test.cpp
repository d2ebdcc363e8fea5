// Faulty input: a clear message that names the line, exit status 1, and not one byte of the
// directory changed. Input that is odd but sound (a byte order mark, mixed line ends, a very
// long line) imports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

using labels_test::record_text;
using labels_test::tool_directory;

// The label a CSV row of one name gives: the name as the first key and the first line.
std::string name_label(const std::string& name) {
    return name.substr(0, 9) + "||||" + name.substr(0, 39) + "||||||01";
}

// A directory with one database of one label, to show that a failed import leaves it alone.
void one_label_database(const tool_directory& dir) {
    dir.write("first.csv", "Name\nFirst\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "first.csv").string(), "A"}).status, 0);
}

// What the message on a file that is not valid UTF-8 tells to do.
const std::string not_utf8 =
    "the text is not valid UTF-8; name the character set the file is in with --encoding "
    "(--encoding windows-1252 for most programs on Windows); nothing was written";

TEST(bad_input, a_faulty_file_is_refused_naming_its_line_and_nothing_is_written) {
    struct bad_case {
        const char* format;
        std::string text;
        std::string message;  // after "quilby-labels: "; FILE stands for the file's name
        std::vector<std::string> options = {};
    };
    const bad_case cases[] = {
        {"--csv", "Name\nAnn\n\"Bob\n",
         "FILE line 3: a quoted field starts here and is never closed: add its closing quote; "
         "nothing was written"},
        {"--csv", "Name\r\r\nAnn\r\r\n\"Bob\r\r\nLee\r\r\n",
         "FILE line 3: a quoted field starts here and is never closed: add its closing quote; "
         "nothing was written"},
        {"--csv", std::string("Name\nAnn\nB\0b\n", 13),
         "FILE line 3: it holds a NUL byte: it is no text file; save the list as CSV text; "
         "nothing was written"},
        {"--csv", "Name\nAnn\n\"Bo\nb\"\nM\xFCller\n", "FILE line 5: " + not_utf8},
        {"--csv", "Name\n\xC3\n", "FILE line 2: " + not_utf8},
        {"--csv", "N\xE4me\nAnn\n", "FILE line 1: " + not_utf8},
        {"--csv", "Telephone,E-mail\n1,2\n",
         "FILE line 1: no column name of the header row (read as columns between commas) is one "
         "the default map knows (Name, Last Name, Street, City...); give --map, or --delimiter "
         "when another character separates the columns; nothing was written"},
        {"--csv", "Telephone|Name\n1|Ann\n",
         "FILE line 1: no column name of the header row (read as columns between commas) is one "
         "the default map knows (Name, Last Name, Street, City...); give --map, or --delimiter "
         "when another character separates the columns; nothing was written"},
        {"--csv", "",
         "FILE holds no rows: a CSV file needs its header row, then a row for each label; "
         "nothing was written"},
        {"--csv",
         "Name\nAnn\n",
         "--encoding: there is no character set NO-SUCH-SET (iconv --list names them all); "
         "nothing was written",
         {"--encoding", "NO-SUCH-SET"}},
        {"--csv",
         "Name\nAnn\nM\xFCller\n",
         "FILE line 3: the text is not valid ASCII; name the character set the file is in with "
         "--encoding; nothing was written",
         {"--encoding", "ASCII"}},
        {"--vcard", "BEGIN:VCARD\nVERSION:3.0\nFN:Ann\n",
         "FILE line 1: the vCard that starts here has no END:VCARD: the file may be cut short; "
         "add END:VCARD where the card ends; nothing was written"},
        {"--vcard", "BEGIN:VCARD\nFN:Ann\nEND:VCARD\nBEGIN:VCALENDAR\nBEGIN:VEVENT\nEND:VEVENT\n",
         "FILE line 4: the BEGIN:VCALENDAR that starts here has no END:VCALENDAR: the file may "
         "be cut short; add END:VCALENDAR where it ends; nothing was written"},
        {"--vcard", "BEGIN:VCARD\nFN:Ann\nEND:VCARD\nFN:Bob\n",
         "FILE line 4: a line stands outside any BEGIN:VCARD ... END:VCARD: is it a vCard file?; "
         "nothing was written"},
        {"--vcard", "Name,City\nAnn,Leeds\n",
         "FILE line 1: a line stands outside any BEGIN:VCARD ... END:VCARD: is it a vCard file?; "
         "nothing was written"},
        {"--vcard", "BEGIN:VCARD\nFN:Ann\nEND:VCARD\nEND:VCARD\n",
         "FILE line 4: a line stands outside any BEGIN:VCARD ... END:VCARD: is it a vCard file?; "
         "nothing was written"},
        {"--vcard", std::string("BEGIN:VCARD\nFN:A\0n\nEND:VCARD\n", 28),
         "FILE line 2: it holds a NUL byte: it is no text file; export the contacts as a vCard "
         "file; nothing was written"},
        {"--vcard", "BEGIN:VCARD\nN;CHARSET=NO-SUCH-SET:Lee\nEND:VCARD\n",
         "FILE line 2: the text of N is not in the CHARSET it names; correct the CHARSET, or give "
         "--encoding to read the whole file in one character set; nothing was written"},
        {"--vcard",
         "BEGIN:VCARD\nFN:Ann\nADR;CHARSET=NO-SUCH-SET:;;1 Road\nEND:VCARD\n",
         "FILE line 3: the text of ADR is not in the CHARSET it names; correct the CHARSET, or "
         "give --encoding to read the whole file in one character set; nothing was written",
         {"--map", "line1=FN;line2=ADR.street"}},
        {"--vcard",
         "BEGIN:VCARD\nFN:Ann\nEND:VCARD\n",
         "--map: \"N.first\": N's parts are family, given, additional, prefix, suffix; nothing "
         "was written",
         {"--map", "line1=N.first"}},
        {"--vcard",
         "BEGIN:VCARD\nFN:Ann\nEND:VCARD\n",
         "--map: \"TEL.home\": only N and ADR have parts; nothing was written",
         {"--map", "line1=TEL.home"}},
        {"--vcard",
         "BEGIN:VCARD\nFN:Ann\nEND:VCARD\n",
         "--map: \"\" names no vCard property; nothing was written",
         {"--map", "line1="}},
        {"--vcard", "BEGIN:VCARD\nFN:Ann\nEND:VCARD\nBEGIN:VCARD\nFN:M\xFCller\nEND:VCARD\n",
         "FILE line 4: " + not_utf8},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.message);
        tool_directory dir;
        one_label_database(dir);
        dir.write("in.txt", c.text);
        const auto before = dir.files();
        const std::string file = (dir.path() / "in.txt").string();
        std::string message = c.message;
        if (message.starts_with("FILE")) message.replace(0, 4, file);
        for (const char* database : {"A", "B"}) {
            std::vector<std::string> arguments = {"import", c.format, file};
            arguments.insert(arguments.end(), c.options.begin(), c.options.end());
            arguments.push_back(database);
            const auto result = dir.run(arguments);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.err, "quilby-labels: " + message + "\n");
            EXPECT_EQ(dir.files(), before);
        }
        // In a directory of no database yet, no directory file is made either.
        tool_directory empty;
        empty.write("in.txt", c.text);
        std::vector<std::string> arguments = {"import", c.format,
                                              (empty.path() / "in.txt").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("A");
        const auto before_empty = empty.files();
        EXPECT_EQ(empty.run(arguments).status, 1);
        EXPECT_EQ(empty.files(), before_empty);
    }
}

// A row longer than any label row needs (a quote never closed, or no line end) stops the
// import at once, so that the rest of the file is not held; the message is the last line
// (the progress of a file this large may come before it).
TEST(bad_input, a_row_past_the_longest_is_refused_naming_its_line_and_nothing_is_written) {
    struct long_case {
        std::string text;
        std::string message;  // after "FILE line "
    };
    const std::string megabyte(1 << 20, 'x');
    const long_case cases[] = {
        {"Name\nAnn\n\"Bob\n" + megabyte + "\nLee\n",
         "3: a quoted field starts here and runs on for more than 1 MiB, longer than any label "
         "row: add its closing quote; nothing was written"},
        {"\"Name\n" + megabyte + "\nLee\n",
         "1: a quoted field starts here and runs on for more than 1 MiB, longer than any label "
         "row: add its closing quote; nothing was written"},
        {"Name\nAnn\n" + megabyte + "x\nLee\n",
         "3: the row that starts here runs on for more than 1 MiB, longer than any label row: "
         "save the list as CSV text, one row for each label; nothing was written"},
    };
    for (const long_case& c : cases) {
        SCOPED_TRACE(c.message);
        tool_directory dir;
        one_label_database(dir);
        dir.write("in.csv", c.text);
        const auto before = dir.files();
        const std::string file = (dir.path() / "in.csv").string();
        const auto result = dir.run({"import", "--csv", file, "A"});
        EXPECT_EQ(result.status, 1);
        const std::string last_line = "quilby-labels: " + file + " line " + c.message + "\n";
        EXPECT_TRUE(("\n" + result.err).ends_with("\n" + last_line)) << result.err;
        EXPECT_EQ(dir.files(), before);
    }
}

TEST(bad_input, odd_but_sound_files_import) {
    struct sound_case {
        const char* name;
        std::string text;
        const char* first_line;
        const char* second_line;
        const char* counts;  // what the summary tells beyond the fields cut and characters
    };
    const std::string long_line(1 << 20, 'y');
    const sound_case cases[] = {
        {"a byte order mark", "\xEF\xBB\xBFName\r\nAnn\r\nBob\r\n", "Ann", "Bob", "."},
        {"CR LF, LF and CR mixed", "Name\r\nAnn\nBob\r", "Ann", "Bob", "."},
        {"CR CR LF", "Name\r\r\nAnn\r\r\n\"Bob\r\r\nLee\"\r\r\n", "Ann", "Bob Lee", "."},
        {"a line of a megabyte, the most a row may hold", "Name\n" + long_line + "\nBob\n",
         "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy", "Bob", "."},
        {"blank lines and a last line without its end", "Name\n\nAnn\n\n\nBob", "Ann", "Bob", "."},
        {"quotes inside a field that is not quoted", "Name\r\nB\"o\"b\r\n5\" disk\r\n", "B\"o\"b",
         "5\" disk", "; quotes kept inside fields not quoted: 3."},
        {"text after a closing quote", "Name\n\"Ann\"x\n\"Bob\" \n", "Annx", "Bob",
         "; quotes kept inside fields not quoted: 1."},
    };
    for (const sound_case& c : cases) {
        SCOPED_TRACE(c.name);
        tool_directory dir;
        dir.write("in.csv", c.text);
        const auto result = dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.err.ends_with(c.counts + std::string("\n"))) << result.err;
        const std::string labels = dir.read("labdb0.ldb");
        ASSERT_EQ(labels.size(), 2 * 283u);
        EXPECT_EQ(record_text(labels, 0), name_label(c.first_line));
        EXPECT_EQ(record_text(labels, 1), name_label(c.second_line));
    }
}

TEST(bad_input, a_damaged_directory_is_read_but_not_written_into) {
    tool_directory dir;
    one_label_database(dir);
    // A piece of a label at the end of the label file.
    dir.write("labdb0.ldb", dir.read("labdb0.ldb") + "stray");
    dir.write("more.csv", "Name\nSecond\n");
    const auto before = dir.files();
    const auto result = dir.run({"import", "--csv", (dir.path() / "more.csv").string(), "A"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "quilby-labels: labdb0.ldb ends in a piece of a label (5 bytes): load the database "
              "in QUILBY once to mend it; nothing was written\n");
    EXPECT_EQ(dir.files(), before);
    EXPECT_EQ(dir.run({"list"}).out,
              "Slot   Labels  Database\n   0        1  A  (and 5 stray bytes)\n");
    const auto exported = dir.run({"export", "--csv", "A"});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(
        exported.err,
        "quilby-labels: the label file ends in a piece of a label (5 bytes), which is left out\n");
    EXPECT_NE(exported.out.find("\"First\""), std::string::npos);

    // A label file that is a directory, and a database whose label file is gone.
    std::filesystem::remove(dir.path() / "labdb0.ldb");
    std::filesystem::create_directory(dir.path() / "labdb0.ldb");
    const auto into_directory =
        dir.run({"import", "--csv", (dir.path() / "more.csv").string(), "A"});
    EXPECT_EQ(into_directory.status, 1);
    EXPECT_EQ(into_directory.err,
              "quilby-labels: labdb0.ldb is not a plain file; nothing was written\n");
    std::filesystem::remove(dir.path() / "labdb0.ldb");
    EXPECT_EQ(dir.run({"list"}).out,
              "Slot   Labels  Database\n   0        0  A  (no label file)\n");
}

}  // namespace

// A database near the most labels it can hold (its label file made sparse, so the test stays
// small on disk): a batch that would pass the most is refused at the row that passes it and the
// file is left as it was (told ahead from the file; the table below has the batch that is cut
// back after more than a block of its labels has gone to the file).
TEST(bad_input, a_batch_past_the_most_labels_is_refused_and_the_file_is_left_as_it_was) {
    tool_directory dir;
    dir.write("one.csv", "Name\nFirst\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "one.csv").string(), "A"}).status, 0);
    constexpr std::uintmax_t room = 300;
    std::filesystem::resize_file(dir.path() / "labdb0.ldb", (999'999 - room) * 283);
    std::string rows = "Name\n";
    for (std::uintmax_t row = 0; row <= room; ++row)
        rows += "Person " + std::to_string(row) + "\n";
    dir.write("in.csv", rows);
    const std::string file = (dir.path() / "in.csv").string();
    const auto result = dir.run({"import", "--csv", file, "A"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quilby-labels: " + file + " line " + std::to_string(room + 2) +
                              ": the database would hold more than 999,999 labels; nothing was "
                              "written\n");
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "labdb0.ldb"), (999'999 - room) * 283);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "labdb0.ldb.undo"));

    rows.resize(rows.rfind("Person"));  // the rows that fit, to the last one
    dir.write("in.csv", rows);
    EXPECT_EQ(dir.run({"import", "--csv", file, "A"}).status, 0);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "labdb0.ldb"), 999'999u * 283);
    EXPECT_EQ(dir.run({"list"}).out, "Slot   Labels  Database\n   0   999999  A\n");
}

namespace {

struct past_the_most_case {
    const char* what;
    std::string rows;  // after the header "Name,Note"
    bool from_standard_input;
    long refused_at;          // the line named; 0: the batch fits and is added
    bool refused_before_any;  // told from the file before anything is written
    std::string before_header = "";
};

// `room` + 1 rows of the name `row(n)` with the line end `end`.
std::string rows_of(std::uintmax_t count, const std::string& before, const std::string& after) {
    std::string rows;
    for (std::uintmax_t n = 0; n < count; ++n)
        rows += before + std::to_string(n) + after;
    return rows;
}

}  // namespace

// A batch past the most labels, told ahead from a file read as it is, or found as the rows
// come (from standard input, or where a row may or may not make a label) and cut back: the
// same message at the same line either way; a batch that fits once its rows without a label
// are passed over is added.
TEST(bad_input, a_batch_past_the_most_labels_is_refused_at_its_row_ahead_or_as_it_comes) {
    constexpr std::uintmax_t room = 300;
    const std::vector<past_the_most_case> cases = {
        {"plain rows", rows_of(room + 1, "Person ", ",\n"), false, room + 2, true},
        {"plain rows piped", rows_of(room + 1, "Person ", ",\n"), true, room + 2, false},
        {"quoted names over two lines, CR LF",
         rows_of(room + 1, "\"Person\r\n", "\",\"a, \"\"b\"\"\"\r\n"), false, 2 * room + 2, true},
        {"blank lines and CR CR LF", "\r\n" + rows_of(room + 1, " Person ", ",x\r\r\n\n"), false,
         2 * room + 3, true},
        {"a name read in Latin letters", "\xE2\x82\xAC,\n" + rows_of(room, "Person ", ",\n"), false,
         room + 2, false},
        {"a row with a note alone fits", ",note\n" + rows_of(room, "Person ", ",\n"), false, 0,
         false},
        {"a byte order mark and CR LF", rows_of(room + 1, "Person ", ",\r\n"), false, room + 2,
         true, "\xEF\xBB\xBF"},
        {"doubled quotes and quoted delimiters", rows_of(room + 1, "\"P\"\"", "\",\"x,\"\"y\"\n"),
         false, room + 2, true},
        {"rows that make no label before them",
         "\"\",note\n  ,\n\t\"\" ,x\n" + rows_of(room + 1, "Person ", ",\n"), false, room + 5,
         true},
        {"lone CRs", rows_of(room + 1, "Person ", ",\r"), false, room + 2, true},
        {"a name of a doubled quote alone", "\"\"\"\",x\n" + rows_of(room, "Person ", ",\n"), false,
         room + 2, true},
        {"blanks in quotes, then a letter past ASCII",
         "\"  \"\xC3\xA9,x\n" + rows_of(room, "Person ", ",\n"), false, room + 2, false},
    };
    for (const past_the_most_case& one : cases) {
        SCOPED_TRACE(one.what);
        tool_directory dir;
        dir.write("one.csv", "Name\nFirst\n");
        ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "one.csv").string(), "A"}).status, 0);
        const std::filesystem::path labels = dir.path() / "labdb0.ldb";
        std::filesystem::resize_file(labels, (999'999 - room) * 283);
        const auto long_ago = std::filesystem::last_write_time(labels) - std::chrono::hours(24);
        std::filesystem::last_write_time(labels, long_ago);
        const std::string text = one.before_header + "Name,Note\n" + one.rows;
        dir.write("in.csv", text);
        const std::string file = (dir.path() / "in.csv").string();
        const auto result =
            one.from_standard_input
                ? dir.run({"import", "--csv", "-", "--map", "line1=Name", "A"}, text)
                : dir.run({"import", "--csv", file, "--map", "line1=Name", "A"});
        if (one.refused_at == 0) {
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(std::filesystem::file_size(labels), 999'999u * 283);
            continue;
        }
        const std::string name = one.from_standard_input ? "standard input" : file;
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "quilby-labels: " + name + " line " + std::to_string(one.refused_at) +
                                  ": the database would hold more than 999,999 labels; nothing "
                                  "was written\n");
        EXPECT_EQ(std::filesystem::file_size(labels), (999'999 - room) * 283);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "labdb0.ldb.undo"));
        EXPECT_EQ(std::filesystem::last_write_time(labels) == long_ago, one.refused_before_any);
    }
}
