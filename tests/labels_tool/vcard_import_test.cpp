// vCard files into labels and back: the three versions, folded lines and quoted-printable
// text, an address book's export with the default map, and the round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_run.h"

namespace {

using labels_test::record_text;
using labels_test::tool_directory;

// What an address book exports as vCard 3.0: grouped properties, TYPE lists, escaped commas
// and a line break in the street, a folded line, a photo, two addresses of which the second
// is preferred.
const std::string address_book_export =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "PRODID:-//Example Corp.//Address Book 14.0//EN\r\n"
    "N:Lee;Ann;Marie;Dr.;\r\n"
    "FN:Dr. Ann Lee\r\n"
    "ORG:Lee\\, Lee & Partners;Sales\r\n"
    "item1.ADR;type=WORK:;;1 Works Road;Leeds;;LS1 1AA;UK\r\n"
    "item2.ADR;type=HOME;type=pref:;Flat 2;12 Old Mill Road\\nBack door;Spring\r\n"
    " field;IL;62701;USA\r\n"
    "item2.X-ABLabel:_$!<Home>!$_\r\n"
    "TEL;type=CELL;type=VOICE;type=pref:+1 555 0100\r\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n"
    " /2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUGBgwICQkKCggJCQ\r\n"
    "END:VCARD\r\n";

// The card has two addresses, and the label must come from the second, which carries type=pref;
// nothing of 1 Works Road may show up.
TEST(vcard_import, an_address_book_export_takes_the_default_map) {
    tool_directory dir;
    dir.write("book.vcf", address_book_export);
    const auto result = dir.run({"import", "--vcard", (dir.path() / "book.vcf").string(), "Book"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(record_text(dir.read("labdb0.ldb"), 0),
              "Lee|62701|Springfie|Ann|Dr. Ann Lee|Lee, Lee & Partners Sales|"
              "12 Old Mill Road|Back door, Flat 2|Springfield IL 62701|USA|01");
}

TEST(vcard_import, every_version_gives_the_same_label) {
    struct version_case {
        const char* name;
        std::string card;
    };
    const version_case cases[] = {
        {"2.1 quoted-printable with a soft line break",
         "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=\r\n=C3=BCrgen\r\n"
         "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe 5;K=C3=B6ln;;50667;\r\n"
         "END:VCARD\r\n"},
        {"2.1 in Latin-1",
         "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1:M\xFCller;J\xFCrgen\n"
         "ADR;CHARSET=ISO-8859-1:;;Hauptstra\xDF"
         "e 5;K\xF6ln;;50667;\nEND:VCARD\n"},
        {"3.0 folded",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xC3\xBCller;J\xC3\xBC\r\n rgen;;;\r\nFN:J\xC3\xBCrgen "
         "M\xC3\xBCller\r\nADR:;;Hauptstra\xC3\x9F"
         "e 5;K\xC3\xB6ln;;50667;\r\nEND:VCARD\r\n"},
        {"4.0 with quoted parameters",
         "BEGIN:VCARD\rVERSION:4.0\rFN:J\xC3\xBCrgen "
         "M\xC3\xBCller\rN:M\xC3\xBCller;J\xC3\xBCrgen;;;\r"
         "ADR;TYPE=\"home,work\";LABEL=\"a:b\":;;Hauptstra\xC3\x9F"
         "e 5;K\xC3\xB6ln;;50667;\r"
         "END:VCARD\r"},
    };
    for (const version_case& c : cases) {
        SCOPED_TRACE(c.name);
        tool_directory dir;
        dir.write("in.vcf", c.card);
        const auto result = dir.run({"import", "--vcard", (dir.path() / "in.vcf").string(), "A"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(record_text(dir.read("labdb0.ldb"), 0),
                  "M\x81ller|50667|K\x94ln|J\x81rgen|J\x81rgen M\x81ller|Hauptstra\xE1"
                  "e 5|K\x94ln 50667|||"
                  "|01");
    }
}

// Four cards go in and three labels come out: the card with nothing but a TEL fills no field and
// counts as an empty record. It is not counted again among the cards without an address, which are
// the FN card and the N card.
TEST(vcard_import, a_card_without_n_or_adr_gives_what_it_has) {
    tool_directory dir;
    dir.write("in.vcf",
              "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Lee\nEND:VCARD\n"
              "BEGIN:VCARD\nVERSION:3.0\nN:Lee;Bob;;;\nEND:VCARD\n"
              "BEGIN:VCARD\nVERSION:3.0\nORG:Acme\nADR:;;1 Road;Town;;;\nEND:VCARD\n"
              "BEGIN:VCARD\nVERSION:3.0\nTEL:123\nEND:VCARD\n");
    const auto result = dir.run({"import", "--vcard", (dir.path() / "in.vcf").string(), "A"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err,
              "quilby-labels: 3 labels added to A (a new database); fields cut: 0; characters "
              "replaced: 0; empty records passed over: 1; cards without an address: 2.\n");
    const std::string labels = dir.read("labdb0.ldb");
    // A record takes 283 bytes. This is an ASSERT because the checks below read records 0 to 2,
    // which a shorter file would not hold.
    ASSERT_EQ(labels.size(), 3 * 283u);
    EXPECT_EQ(record_text(labels, 0), "||||Ann Lee||||||01");
    EXPECT_EQ(record_text(labels, 1), "Lee|||Bob|Bob Lee||||||01");
    EXPECT_EQ(record_text(labels, 2), "||Town||Acme|1 Road|Town||||01");
}

// A property no label reads is passed over however long it is, so a card with a photo of many
// megabytes imports; one a label reads (by default, or because --map names it) that runs on
// past 1 MiB stops the import at the line where it starts, and nothing is written.
TEST(vcard_import, a_long_photo_is_passed_over_and_a_long_name_is_refused) {
    // Each piece ends in a line break and a space, so the next piece continues the same property.
    // The closing "Q" ends it without a dangling fold, after about 20 MiB of text.
    std::string photo = "PHOTO;ENCODING=b;TYPE=JPEG:";
    for (int line = 0; line < 20 * 1024 * 1024 / 74; ++line)
        photo += std::string(74, 'Q') + "\r\n ";
    photo += "Q\r\n";
    const std::string megabyte(1 << 20, 'x');
    const std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n";
    const std::string runs_on =
        " property that starts here runs on for more than 1 MiB, longer than any label needs: the "
        "file may be damaged; shorten that property or remove it; nothing was written\n";
    struct long_case {
        std::string text;
        std::vector<std::string> options;
        std::string result;  // the label, or the message after "FILE line "
    };
    // The two NOTE cards are the same text; the map alone decides whether the long property is
    // passed over or refused. The last case shows that a long ADR is refused even though the map
    // names only FN, and that the message drops the "item1." group.
    const long_case cases[] = {
        {card + photo + "TEL:1\r\nEND:VCARD\r\n", {}, "Lee|||Ann|Ann Lee||||||01"},
        {card + "NOTE:" + megabyte + "\r\nEND:VCARD\r\n",
         {"--map", "line1=FN"},
         "||||Ann Lee||||||01"},
        {card + "NOTE:" + megabyte + "\r\nEND:VCARD\r\n",
         {"--map", "line1=NOTE"},
         "5: the NOTE" + runs_on},
        {card + "ORG:" + megabyte + "\r\nEND:VCARD\r\n", {}, "5: the ORG" + runs_on},
        {"BEGIN:VCARD\r\nitem1.ADR;TYPE=HOME:;;" + megabyte + "\r\nEND:VCARD\r\n",
         {"--map", "line1=FN"},
         "2: the ADR" + runs_on},
    };
    for (const long_case& c : cases) {
        SCOPED_TRACE(c.result);
        tool_directory dir;
        // Database A starts with one label, so an accepted card becomes record 1 and a refused one
        // has an existing database to leave as it was.
        dir.write("first.csv", "Name\nFirst\n");
        ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "first.csv").string(), "A"}).status, 0);
        dir.write("in.vcf", c.text);
        // Taken after in.vcf is written, so that a difference later on can come only from the
        // import.
        const auto before = dir.files();
        const std::string file = (dir.path() / "in.vcf").string();
        std::vector<std::string> arguments = {"import", "--vcard", file};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("A");
        const auto result = dir.run(arguments);
        // Refusals are told from labels by their closing line break, which the expected label
        // texts do not have.
        if (c.result.ends_with("\n")) {
            EXPECT_EQ(result.status, 1);
            const std::string last_line = "quilby-labels: " + file + " line " + c.result;
            // The line break put before both strings makes the message match a whole last line,
            // whether or not other output comes before it.
            EXPECT_TRUE(("\n" + result.err).ends_with("\n" + last_line)) << result.err;
            EXPECT_EQ(dir.files(), before);
        } else {
            EXPECT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(record_text(dir.read("labdb0.ldb"), 1), c.result);
        }
    }
}

// vCard -> labels -> vCard: the export keeps every field, and reads back as the same labels
// and the same vCards, byte for byte.
TEST(vcard_import, the_export_reads_back_as_the_same_labels) {
    tool_directory dir;
    dir.write("book.vcf", address_book_export);
    ASSERT_EQ(dir.run({"import", "--vcard", (dir.path() / "book.vcf").string(), "A"}).status, 0);
    const auto exported = dir.run({"export", "--vcard", "A"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    // The fold comes after 75 characters and falls between a backslash and its comma, so a reader
    // has to unfold the line before it undoes the escapes. The middle name and "Dr." are gone from
    // N, which is rebuilt from keys 1 and 4. There is no ADR; the X-QUILBY lines carry the fields
    // one by one, with key 3 still cut to "Springfie".
    EXPECT_EQ(exported.out,
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dr. Ann Lee\r\nN:Lee;Ann;;;\r\n"
              "LABEL:Dr. Ann Lee\\nLee\\, Lee & Partners Sales\\n12 Old Mill Road\\nBack door\\\r\n"
              " , Flat 2\\nSpringfield IL 62701\\nUSA\r\n"
              "X-QUILBY-LINE1:Dr. Ann Lee\r\nX-QUILBY-LINE2:Lee\\, Lee & Partners Sales\r\n"
              "X-QUILBY-LINE3:12 Old Mill Road\r\nX-QUILBY-LINE4:Back door\\, Flat 2\r\n"
              "X-QUILBY-LINE5:Springfield IL 62701\r\nX-QUILBY-LINE6:USA\r\n"
              "X-QUILBY-KEY1:Lee\r\nX-QUILBY-KEY2:62701\r\nX-QUILBY-KEY3:Springfie\r\n"
              "X-QUILBY-KEY4:Ann\r\nX-QUILBY-COPIES:01\r\nEND:VCARD\r\n");
    dir.write("again.vcf", exported.out);
    ASSERT_EQ(dir.run({"import", "--vcard", (dir.path() / "again.vcf").string(), "B"}).status, 0);
    // B is the second database in the directory, hence labdb1.ldb. Comparing the files covers the
    // stored bytes, and the second export below closes the circle.
    EXPECT_EQ(dir.read("labdb1.ldb"), dir.read("labdb0.ldb"));
    EXPECT_EQ(dir.run({"export", "--vcard", "B"}).out, exported.out);
}

TEST(vcard_import, code_page_437_comes_back_as_the_same_utf8) {
    tool_directory dir;
    // Accented letters, box-drawing characters and a one-half sign, in two and three bytes of
    // UTF-8, which code page 437 holds in one byte each.
    const std::string name =
        "J\xC3\xBCrgen \xC3\x86r\xC3\xA5 \xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 \xC2\xBD";
    dir.write("in.csv", "Name\n\"" + name + "\"\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"}).status, 0);
    const auto exported = dir.run({"export", "--vcard", "A"});
    // With "FN:" before it and the line break after it, the name has to be the whole value. At 29
    // bytes the line is too short to be folded, so a plain search finds it.
    EXPECT_NE(exported.out.find("FN:" + name + "\r\n"), std::string::npos) << exported.out;
}

}  // namespace
