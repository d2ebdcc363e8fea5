// CSV files into labels and back: a spreadsheet's export with the default map, maps given with
// --map, the character sets, and the round trip through the export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tool_run.h"

namespace {

using labels_test::record_text;
using labels_test::tool_directory;

// A spreadsheet's CSV export: a header row, quoted fields holding commas, quotes and a line
// break, an empty column, CR LF line ends.
const std::string spreadsheet_export =
    "First Name,Last Name,Company,Address Line 1,Address Line 2,City,State,ZIP,Country\r\n"
    "Ann,Lee,\"Lee, Lee & Partners\",\"12 \"\"Old\"\" Mill Road\",,Springfield,IL,62701,USA\r\n"
    "J\xC3\xBCrgen,M\xC3\xBCller,,\"Hauptstra\xC3\x9F"
    "e 5\r\nHinterhaus\",,K\xC3\xB6ln,,50667,Germany\r\n";

TEST(csv_import, a_spreadsheet_export_takes_the_default_map) {
    tool_directory dir;
    dir.write("people.csv", spreadsheet_export);
    const auto result =
        dir.run({"import", "--csv", (dir.path() / "people.csv").string(), "Customers"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err,
              "quilby-labels: 2 labels added to Customers (a new database); fields cut: 1; "
              "characters replaced: 0.\n");
    const std::string labels = dir.read("labdb0.ldb");
    ASSERT_EQ(labels.size(), 2 * 283u);
    // The lines close up over the empty ones; the keys are the last name, the postal code,
    // the city (cut to 9 characters) and the first name.
    EXPECT_EQ(record_text(labels, 0),
              "Lee|62701|Springfie|Ann|Ann Lee|Lee, Lee & Partners|12 \"Old\" Mill Road|"
              "Springfield IL 62701|USA||01");
    EXPECT_EQ(record_text(labels, 1),
              "M\x81ller|50667|K\x94ln|J\x81rgen|J\x81rgen M\x81ller|Hauptstra\xE1"
              "e 5 Hinterhaus|K\x94ln 50667|Germany|||01");
    EXPECT_EQ(dir.read("dirs.qbp").substr(0, 29), "Customers" + std::string(20, ' '));
}

TEST(csv_import, a_map_names_columns_by_header_or_number) {
    struct map_case {
        const char* map;
        const char* first_label;
    };
    const map_case cases[] = {
        {"line1=Last Name,First Name;key1=ZIP", "62701||||Lee Ann||||||01"},
        {"line1=2;line2=1;line3=8;copies=9", "||||Lee|Ann|62701||||01"},
        {" line6 = city ; key4=state", "|||IL||||||Springfield|01"},
    };
    for (const map_case& c : cases) {
        SCOPED_TRACE(c.map);
        tool_directory dir;
        dir.write("people.csv",
                  "First Name,Last Name,Company,Street,x,City,State,ZIP,Copies\n"
                  "Ann,Lee,,,,Springfield,IL,62701,\n");
        const auto result =
            dir.run({"import", "--csv", (dir.path() / "people.csv").string(), "--map", c.map, "A"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(record_text(dir.read("labdb0.ldb"), 0), c.first_label);
    }
}

TEST(csv_import, characters_without_a_code_page_437_form_are_transliterated_or_replaced) {
    struct text_case {
        const char* utf8;
        const char* cp437;
        int replaced;
    };
    const text_case cases[] = {
        {"M\xC3\xBCller", "M\x81ller", 0},  // in code page 437
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\xA2"
         "dz",
         2},  // the nearest plain letters
        {"\xE2\x82\xAC"
         "5",
         "EUR5", 1},                                                  // a sign spelled out
        {"\xE6\x97\xA5\xE6\x9C\xAC", "ri ben", 2},                    // the Latin reading
        {"\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", "\xDA\xC4\xBF", 0},  // the box lines
    };
    for (const text_case& c : cases) {
        SCOPED_TRACE(c.utf8);
        tool_directory dir;
        dir.write("in.csv", std::string("Name\n") + c.utf8 + "\n");
        const auto result = dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("characters replaced: " + std::to_string(c.replaced) + "."),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(record_text(dir.read("labdb0.ldb"), 0),
                  std::string(c.cp437) + "||||" + c.cp437 + "||||||01");
    }
}

TEST(csv_import, fields_too_long_are_cut_at_their_width_and_counted) {
    tool_directory dir;
    const std::string long_name(45, 'x');
    const std::string accented_name = std::string(38, 'a') + "\xC3\xA9\xC3\xA9";  // 40 characters
    dir.write("in.csv", "Name\n" + long_name + "\n" + accented_name + "\n");
    const auto result = dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Each name feeds the first line and the first key: four fields cut.
    EXPECT_NE(result.err.find("fields cut: 4;"), std::string::npos) << result.err;
    const std::string labels = dir.read("labdb0.ldb");
    EXPECT_EQ(record_text(labels, 0),
              std::string(9, 'x') + "||||" + std::string(39, 'x') + "||||||01");
    EXPECT_EQ(record_text(labels, 1),
              std::string(9, 'a') + "||||" + std::string(38, 'a') + "\x82" + "||||||01");
}

// A killed import leaves its temporary copy of the label file behind; the next run that holds
// the directory removes it (a link under the name as a link).
TEST(csv_import, temporary_copies_a_killed_run_left_are_removed) {
    tool_directory dir;
    dir.write("people.csv", "Name\nAnn\n");
    dir.write("labdb0.ldb.tmp", std::string(283 * 3, 'x'));
    dir.write("kept.txt", "kept");
    std::filesystem::create_symlink("kept.txt", dir.path() / "labdb7.ldb.tmp");
    const auto result =
        dir.run({"import", "--csv", (dir.path() / "people.csv").string(), "Customers"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "labdb0.ldb.tmp"));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(dir.path() / "labdb7.ldb.tmp")));
    EXPECT_EQ(dir.read("kept.txt"), "kept");
    EXPECT_EQ(dir.read("labdb0.ldb").size(), 283u);
}

TEST(csv_import, labels_are_appended_to_a_database_of_that_name) {
    tool_directory dir;
    dir.write("a.csv", "Name\nOne\n");
    dir.write("b.csv", "Name\nTwo\nThree\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "a.csv").string(), "Mail"}).status, 0);
    const auto second = dir.run({"import", "--csv", (dir.path() / "b.csv").string(), "MAIL"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err,
              "quilby-labels: 2 labels added to Mail; fields cut: 0; characters replaced: 0.\n");
    const std::string labels = dir.read("labdb0.ldb");
    ASSERT_EQ(labels.size(), 3 * 283u);
    EXPECT_EQ(record_text(labels, 2), "Three||||Three||||||01");
    EXPECT_EQ(dir.run({"list"}).out, "Slot   Labels  Database\n   0        3  Mail\n");
}

// CSV -> labels -> CSV keeps every field byte for byte, and the export reads back as the same
// labels.
TEST(csv_import, the_export_reads_back_as_the_same_labels) {
    tool_directory dir;
    dir.write("people.csv", spreadsheet_export);
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "people.csv").string(), "A"}).status, 0);
    const auto exported = dir.run({"export", "--csv", "A"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(
        exported.out,
        "\"Line 1\",\"Line 2\",\"Line 3\",\"Line 4\",\"Line 5\",\"Line 6\",\"Key 1\",\"Key 2\","
        "\"Key 3\",\"Key 4\",\"Copies\"\r\n"
        "\"Ann Lee\",\"Lee, Lee & Partners\",\"12 \"\"Old\"\" Mill Road\",\"Springfield IL "
        "62701\",\"USA\",\"\",\"Lee\",\"62701\",\"Springfie\",\"Ann\",\"01\"\r\n"
        "\"J\xC3\xBCrgen M\xC3\xBCller\",\"Hauptstra\xC3\x9F"
        "e 5 Hinterhaus\",\"K\xC3\xB6ln 50667\",\"Germany\",\"\",\"\",\"M\xC3\xBCller\",\"50667\","
        "\"K\xC3\xB6ln\",\"J\xC3\xBCrgen\",\"01\"\r\n");
    dir.write("again.csv", exported.out);
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "again.csv").string(), "B"}).status, 0);
    EXPECT_EQ(dir.read("labdb1.ldb"), dir.read("labdb0.ldb"));
    EXPECT_EQ(dir.run({"export", "--csv", "B"}).out, exported.out);
}

// A list longer than the blocks the input is read in, in another character set through
// standard input: its labels are those of the same list in UTF-8 from a file, whichever rows,
// characters and line ends the blocks cut.
TEST(csv_import, a_long_list_through_standard_input_in_another_set_imports_whole) {
    std::string utf8 = "Name,Street,City\r\n";
    std::string latin1 = utf8;
    for (int n = 0; n < 60000; ++n) {
        const std::string number = std::to_string(n);
        utf8 += "M\xC3\xBCller " + number + ",\"" + number + " Stra\xC3\x9F" +
                "e\r\nHof\",K\xC3\xB6ln\r\n";
        latin1 += "M\xFCller " + number + ",\"" + number + " Stra\xDF" + "e\r\nHof\",K\xF6ln\r\n";
    }
    ASSERT_GT(latin1.size(), std::size_t(2) << 20);
    tool_directory dir;
    dir.write("list.csv", utf8);
    const std::string map = "line1=Name;line2=Street;line3=City";
    ASSERT_EQ(
        dir.run({"import", "--csv", (dir.path() / "list.csv").string(), "--map", map, "A"}).status,
        0);
    const auto piped =
        dir.run({"import", "--csv", "-", "--encoding", "ISO-8859-1", "--map", map, "B"}, latin1);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err,
              "quilby-labels: 60000 labels added to B (a new database); fields cut: 0; "
              "characters replaced: 0.\n");
    const std::string labels = dir.read("labdb1.ldb");
    ASSERT_EQ(labels.size(), 60000 * 283u);
    EXPECT_EQ(record_text(labels, 59999),
              "||||M\x81ller 59999|59999 Stra\xE1"
              "e Hof|K\x94ln||||01");
    EXPECT_EQ(labels, dir.read("labdb0.ldb"));
}

}  // namespace
