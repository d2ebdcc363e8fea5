// Address books as other programs write them: phones, mail programs, spreadsheets on Windows,
// cards with several addresses, line breaks in streets, names in other scripts. Each file
// imports, and its labels are checked field by field, with what the summary tells of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_run.h"

namespace {

using labels_test::record_text;
using labels_test::tool_directory;

// One import and what it must leave: text becomes the input file, options go between that file and
// the label file's name on the command line, and labels holds one string for each record, in
// order.
struct book_case {
    const char* name;
    const char* format;
    std::string text;
    std::vector<std::string> options;
    std::vector<std::string> labels;  // key1|key2|key3|key4|line1|...|line6|copies
    std::string summary;  // what the summary tells after the fields cut and characters replaced
};

// Two addresses of one card: the work one preferred.
const std::string two_addresses =
    "BEGIN:VCARD\nVERSION:4.0\nFN:Kim Park\nN:Park;Kim;;;\n"
    "ADR;TYPE=home;PREF=2:;;1 Home Rd;Ely;;CB7 4AA;\n"
    "ADR;TYPE=work;PREF=1:;;9 Work St;Ely;;CB7 4BB;\nEND:VCARD\n";
const std::string kim_at_home = "Park|CB7 4AA|Ely|Kim|Kim Park|1 Home Rd|Ely CB7 4AA||||01";
const std::string kim_at_work = "Park|CB7 4BB|Ely|Kim|Kim Park|9 Work St|Ely CB7 4BB||||01";
const std::string one_for_each =
    "; cards with more than one address (--address all gives a label for each): 1";

// Each ASCII character becomes one code unit of the same value, low byte first: N gives 4E 00.
// Characters from 0x80 would need a real conversion and must not be passed in. The result is full
// of zero bytes, so it has to travel as a std::string with its length and not as a C string.
std::string utf16(const std::string& ascii) {
    std::string text = "\xFF\xFE";  // little-endian, with its byte order mark
    for (char ch : ascii) {
        text += ch;
        text += '\0';
    }
    return text;
}

// A hex escape takes all the hex digits that follow it, so "Stra\xDF" is closed before "e 5" and
// the compiler joins the two; written together, the e would become part of the escape. A key field
// holds nine characters, hence Springfield cut to Springfie. The street of three lines would make
// seven lines with the name, organisation, city and country, so its last two parts are joined by a
// comma to keep to six.
const book_case books[] = {
    {"a phone's vCard, lines ended by CR CR LF",
     "--vcard",
     "BEGIN:VCARD\r\r\nVERSION:2.1\r\r\nN:Brown;Carol;;;\r\r\nTEL;CELL:+44 7700 900123\r\r\n"
     "ADR;HOME:;;7 Elm Row;Bath;;BA1 1AA;UK\r\r\nEND:VCARD\r\r\n",
     {},
     {"Brown|BA1 1AA|Bath|Carol|Carol Brown|7 Elm Row|Bath BA1 1AA|UK|||01"},
     ""},
    {"components other than cards, inside a card and after the cards",
     "--vcard",
     "BEGIN:VCARD\nVERSION:3.0\nFN:Dan Ray\nBEGIN:X-NOTE\nFN:not a name\nEND:X-NOTE\n"
     "END:VCARD\nBEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Lunch\nEND:VEVENT\nEND:VCALENDAR\n"
     "BEGIN:FOO\nthis line is no property\nEND:FOO\n",
     {},
     {"||||Dan Ray||||||01"},
     "; components other than vCards passed over: 3; cards without an address: 1"},
    {"properties and parameters nobody knows",
     "--vcard",
     "BEGIN:VCARD\nVERSION:4.0\nFN;X-WEIRD=\"a;b\";PID=1.1:Eve Tan\nX-SOCIAL;TYPE=chat:@eve\n"
     "CLIENTPIDMAP:1;urn:uuid:53e374d9\nPHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\nSkZJRgAB\n"
     "TEL;CHARSET=NO-SUCH-SET:1\nADR;GEO=\"geo:51.5,-0.1\";TYPE=work:;;2 Quay St;Hull;;HU1 1AA;\n"
     "END:VCARD\n",
     {},
     {"|HU1 1AA|Hull||Eve Tan|2 Quay St|Hull HU1 1AA||||01"},
     "; lines of cards that are no property passed over: 1"},
    {"a mail program's CSV separated by semicolons",
     "--csv",
     "First Name;Last Name;Street;City;ZIP\r\nAnn;Lee;1 Main St;Leeds;LS1 1AA\r\n",
     {},
     {"Lee|LS1 1AA|Leeds|Ann|Ann Lee|1 Main St|Leeds LS1 1AA||||01"},
     ""},
    {"a CSV separated by tabs",
     "--csv",
     "Name\tCity\r\nAnn Lee\tLeeds\r\n",
     {},
     {"Ann Lee||Leeds||Ann Lee|Leeds|||||01"},
     ""},
    {"a delimiter named",
     "--csv",
     "Name|City\nAnn Lee|Leeds\n",
     {"--delimiter", "|"},
     {"Ann Lee||Leeds||Ann Lee|Leeds|||||01"},
     ""},
    {"a spreadsheet's CSV in Windows-1252",
     "--csv",
     "Name;Street;City\r\nJos\xE9 M\xFCller;Stra\xDF"
     "e 5;K\xF6ln \x80\r\n",
     {"--encoding", "windows-1252"},
     {"Jos\x82 M\x81ll||K\x94ln EUR||Jos\x82 M\x81ller|Stra\xE1"
      "e 5|K\x94ln EUR||||01"},
     ""},
    {"ISO-8859-15",
     "--csv",
     "Name,City\nJ\xFCrgen \xA4,Z\xFCrich\n",
     {"--encoding", "ISO-8859-15"},
     {"J\x81rgen EU||Z\x81rich||J\x81rgen EUR|Z\x81rich|||||01"},
     ""},
    {"UTF-16 with its byte order mark",
     "--csv",
     utf16("Name,City\r\nAnn Lee,Leeds\r\n"),
     {},
     {"Ann Lee||Leeds||Ann Lee|Leeds|||||01"},
     ""},
    {"a vCard file in Windows-1252: its CHARSET left aside",
     "--vcard",
     "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1:M\xFCller;J\xFCrgen\n"
     "ADR:;;Stra\xDF"
     "e 5;K\xF6ln;;50667;\nEND:VCARD\n",
     {"--encoding", "windows-1252"},
     {"M\x81ller|50667|K\x94ln|J\x81rgen|J\x81rgen M\x81ller|Stra\xE1"
      "e 5|K\x94ln 50667||||01"},
     ""},
    {"a street of three lines, too many for the label",
     "--vcard",
     "BEGIN:VCARD\nVERSION:3.0\nN:Moon;Luna;;;\nFN:Luna Moon\nORG:Moon Corp\n"
     "ADR;TYPE=home:;;Crescent moon drive\\n555-asd\\nNice Area\\, East;Springfield;IL;62701;USA\n"
     "END:VCARD\n",
     {},
     {"Moon|62701|Springfie|Luna|Luna Moon|Moon Corp|Crescent moon drive|"
      "555-asd, Nice Area, East|Springfield IL 62701|USA|01"},
     ""},
    {"a quoted-printable line break in a street",
     "--vcard",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Hill;Sam\r\n"
     "ADR;WORK;ENCODING=QUOTED-PRINTABLE:;;Unit 4=0D=0AMill Lane;York;;YO1 7HH;UK\r\nEND:VCARD\r\n",
     {},
     {"Hill|YO1 7HH|York|Sam|Sam Hill|Unit 4|Mill Lane|York YO1 7HH|UK||01"},
     ""},
    {"two addresses: the preferred one", "--vcard", two_addresses, {}, {kim_at_work}, one_for_each},
    {"two addresses: --address home",
     "--vcard",
     two_addresses,
     {"--address", "home"},
     {kim_at_home},
     one_for_each},
    {"two addresses: --address work",
     "--vcard",
     two_addresses,
     {"--address", "work"},
     {kim_at_work},
     one_for_each},
    {"two addresses: --address all",
     "--vcard",
     two_addresses,
     {"--address", "all"},
     {kim_at_home, kim_at_work},
     "; cards with more than one address (a label for each): 1"},
    {"--address home for a card without one",
     "--vcard",
     "BEGIN:VCARD\nFN:Kim Park\nADR;TYPE=work:;;9 Work St;Ely;;CB7 4BB;\nEND:VCARD\n",
     {"--address", "home"},
     {"|CB7 4BB|Ely||Kim Park|9 Work St|Ely CB7 4BB||||01"},
     "; cards without a home address (their preferred one taken): 1"},
    {"a LABEL parameter with a colon and ^n",
     "--vcard",
     "BEGIN:VCARD\nVERSION:4.0\nFN:Ola Nord\n"
     "ADR;LABEL=\"Ola Nord^nGate 3: Floor 2^n0150 Oslo^nNorway\":;;;;;;\nEND:VCARD\n",
     {},
     {"||||Ola Nord|Gate 3: Floor 2|0150 Oslo|Norway|||01"},
     ""},
    {"a LABEL property",
     "--vcard",
     "BEGIN:VCARD\nVERSION:3.0\nFN:Pat Quinn\nLABEL;TYPE=HOME:12 Bay Rd\\nCork\\nIreland\n"
     "END:VCARD\n",
     {},
     {"||||Pat Quinn|12 Bay Rd|Cork|Ireland|||01"},
     ""},
    {"Cyrillic, Greek, kana and Han",
     "--csv",
     "Name,City\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2,"
     "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\n"
     "\xCE\x93\xCE\xB9\xCF\x8E\xCF\x81\xCE\xB3\xCE\xBF\xCF\x82 "
     "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF"
     "\x82,\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\n"
     "\xE3\x82\x84\xE3\x81\xBE\xE3\x81\xA0 \xE3\x81\x9F\xE3\x82\x8D\xE3\x81\x86,"
     "\xE6\x9D\xB1\xE4\xBA\xAC\n",
     {},
     {"Ivan Petr||Moskva||Ivan Petrov|Moskva|||||01",
      "Giorgos P||Athena||Giorgos Papadopoulos|Athena|||||01",
      "yamada ta||dong jing||yamada tarou|dong jing|||||01"},
     ""},
    {"a character with no Latin reading",
     "--csv",
     "Name\nAnn \xF0\x9F\x98\x80 Lee\n",
     {},
     {"Ann ? Lee||||Ann ? Lee||||||01"},
     "; characters without a Latin reading (\"?\"): 1"},
    {"a map of vCard properties",
     "--vcard",
     "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Lee\nN:Lee;Ann;;;\nORG:Acme\nTEL:555 0100\n"
     "ADR:;;1 Main St;Leeds;;LS1 1AA;UK\nEND:VCARD\n",
     {"--map",
      "line1=ORG;line2=N.given,N.family;line3=ADR.street;line4=ADR.code,ADR.city;line5=TEL;"
      "key1=N.family;copies=X-COPIES"},
     {"Lee||||Acme|Ann Lee|1 Main St|LS1 1AA Leeds|555 0100||01"},
     ""},
};

TEST(address_books, each_kind_of_file_gives_its_labels_field_by_field) {
    for (const book_case& c : books) {
        SCOPED_TRACE(c.name);
        tool_directory dir;
        dir.write("in", c.text);
        std::vector<std::string> arguments = {"import", c.format, (dir.path() / "in").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("A");
        const auto result = dir.run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string labels = dir.read("labdb0.ldb");
        // A record is 283 bytes: 4 keys of 10, 6 lines of 40 and 3 for the copies. The size proves
        // the number of labels, and a missing record stops the test before record_text asks for
        // it.
        ASSERT_EQ(labels.size(), c.labels.size() * 283u);
        // The expected text is in code page 437, where u umlaut is 0x81 and e acute 0x82. The euro
        // sign, which that page lacks, is spelled EUR, the other scripts come out in Latin
        // letters, and a character without a reading gives ?.
        for (std::size_t n = 0; n < c.labels.size(); ++n)
            EXPECT_EQ(record_text(labels, n), c.labels[n]) << "label " << n;
        const std::size_t counts = result.err.find("characters replaced: ");
        ASSERT_NE(counts, std::string::npos) << result.err;
        // 21 is the length of the text searched for, so the search starts at the number and stops
        // at the first character after it. The number itself is not compared. With an empty
        // summary just the point and the line end remain.
        const std::size_t told = result.err.find_first_not_of("0123456789", counts + 21);
        EXPECT_EQ(result.err.substr(told), c.summary + ".\n");
    }
}

TEST(address_books, standard_input_is_read_as_a_file) {
    tool_directory dir;
    // With - as the path, the second argument of run is read as standard input. The lines end in
    // CR CR LF, as in the phone's vCard above, and must still give one header and one record.
    const auto result =
        dir.run({"import", "--csv", "-", "A"}, "Name;City\r\r\nAnn Lee;Leeds\r\r\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(record_text(dir.read("labdb0.ldb"), 0), "Ann Lee||Leeds||Ann Lee|Leeds|||||01");
    // The card has no end, so the import fails with status 1; the message names standard input in
    // place of a path and gives the line where the card began.
    const auto faulty = dir.run({"import", "--vcard", "-", "A"}, "BEGIN:VCARD\nFN:Bob\n");
    EXPECT_EQ(faulty.status, 1);
    EXPECT_EQ(faulty.err,
              "quilby-labels: standard input line 1: the vCard that starts here has no "
              "END:VCARD: the file may be cut short; add END:VCARD where the card ends; nothing "
              "was written\n");
}

// A label typed in QUILBY: every field padded with blanks to its width, as the form leaves it.
std::string typed_label(const std::vector<std::string>& fields) {
    // The record's layout: keys first, then lines, then copies, each width counting the closing
    // null; the sum is 283. The argument must have eleven entries in this order, as the loop reads
    // one for each width.
    const std::size_t widths[] = {10, 10, 10, 10, 40, 40, 40, 40, 40, 40, 3};
    std::string record;
    for (std::size_t i = 0; i < std::size(widths); ++i) {
        std::string field = fields[i];
        // Pads or cuts to one less than the width, leaving a byte for the null: Smith gets four
        // blanks, a copies field of "1" gets one.
        field.resize(widths[i] - 1, ' ');
        record += field + '\0';
    }
    return record;
}

TEST(address_books, the_export_leaves_out_the_blanks_that_end_a_typed_field) {
    tool_directory dir;
    dir.write("in.csv", "Name\nAnn\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"}).status, 0);
    // The import above creates the label files; this replaces the contents of one with a single
    // record of the same size, now padded with blanks as a typed one is.
    dir.write("labdb0.ldb", typed_label({"Smith", "", "", "John", "Mr. John Smith", "1 Road", "",
                                         "", "", "", "1"}));
    // The export puts the lines before the keys, so John, key 4, moves from the fourth field of
    // the record to the tenth column. Blanks inside a field stay, as in Mr. John Smith.
    EXPECT_EQ(dir.run({"export", "--csv", "A"}).out,
              "\"Line 1\",\"Line 2\",\"Line 3\",\"Line 4\",\"Line 5\",\"Line 6\",\"Key 1\","
              "\"Key 2\",\"Key 3\",\"Key 4\",\"Copies\"\r\n"
              "\"Mr. John Smith\",\"1 Road\",\"\",\"\",\"\",\"\",\"Smith\",\"\",\"\",\"John\","
              "\"1\"\r\n");
    const std::string card = dir.run({"export", "--vcard", "A"}).out;
    EXPECT_NE(card.find("\r\nFN:Mr. John Smith\r\nN:Smith;John;;;\r\n"), std::string::npos) << card;
    EXPECT_NE(card.find("\r\nX-QUILBY-LINE2:1 Road\r\n"), std::string::npos) << card;
}

TEST(address_books, csv_to_labels_to_csv_is_byte_for_byte) {
    tool_directory dir;
    // The bytes can match because the input is already in the export's own form: its column names
    // in its order, each field quoted, inner quotes doubled, lines ended by CR LF, and no field
    // longer than its place in the record. The accented letters still go from UTF-8 to the
    // record's single bytes and back.
    const std::string csv =
        "\"Line 1\",\"Line 2\",\"Line 3\",\"Line 4\",\"Line 5\",\"Line 6\",\"Key 1\",\"Key 2\","
        "\"Key 3\",\"Key 4\",\"Copies\"\r\n"
        "\"Jos\xC3\xA9 M\xC3\xBCller\",\"Stra\xC3\x9F"
        "e 5\",\"\",\"\",\"\",\"\",\"M\xC3\xBCller\",\"50667\",\"K\xC3\xB6ln\",\"Jos\xC3\xA9\","
        "\"02\"\r\n"
        "\"5\"\" disk, boxed\",\"\",\"\",\"\",\"\",\"Z\",\"\",\"\",\"\",\"\",\"01\"\r\n";
    dir.write("in.csv", csv);
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"}).status, 0);
    EXPECT_EQ(dir.run({"export", "--csv", "A"}).out, csv);
}

}  // namespace
