// An import's input read a block at a time: whatever the blocks, every row, card, character and
// line number comes out as from the text held whole, with a block's end at each place that
// matters (inside a character of several bytes, between the CR and LF of a line end, inside a
// quoted field, a doubled quote, a folded line, a byte order mark).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "labels_tool/byte_count.h"
#include "labels_tool/csv_reader.h"
#include "labels_tool/import_input.h"
#include "labels_tool/vcard_labels.h"
#include "labels_tool/vcard_reader.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace {

using labels_tool::import_input;

// A text handed on in pieces of `size` bytes.
labels_tool::text_feed pieces_of(const std::string& text, std::size_t size) {
    auto at = std::make_shared<std::size_t>(0);
    return [&text, size, at](std::string& buffer) {
        if (*at >= text.size()) return false;
        buffer.append(text, *at, size);
        *at += size;
        return true;
    };
}

// Every row as its line and fields, the fault at the end when there is one.
template <typename Source>
std::string csv_rows(const Source& source) {
    std::string rows;
    labels_tool::csv_reading reading;
    const std::optional<labels_tool::read_failure> failure = labels_tool::read_csv(
        source,
        [&](const labels_tool::csv_row& row, std::size_t) {
            rows += std::to_string(row.line) + ":";
            for (const std::string& field : row.fields)
                rows += "[" + field + "]";
            rows += "\n";
            return true;
        },
        reading);
    rows += "stray quotes " + std::to_string(reading.stray_quotes);
    if (failure) rows += "; line " + std::to_string(failure->line) + ": " + failure->reason;
    return rows;
}

const std::vector<std::string> csv_texts = {
    // A byte order mark, characters of two, three and four bytes, CR LF line ends.
    "\xEF\xBB\xBFName,City\r\nJ\xC3\xBCrgen,K\xC3\xB6ln\r\n\xE2\x82\xAC,\xF0\x9F\x8F\xA0\r\n",
    // CR CR LF, a lone CR, blank lines between rows, no line end at the end.
    "a;b\r\r\n1;2\r3;4\n\n\r\n5;6",
    // Quoted fields holding delimiters, doubled quotes and line breaks of each kind.
    "x,y\n\"one, \"\"two\"\"\",\"line\r\nbreak\r\r\nand\rmore\"\n\"\"\"\",\"\"\n",
    // Blanks around fields, a quote inside an unquoted field, text after a closing quote.
    "p\tq\n  5\" disk  \t\"a\" b\n",
    // A quoted field that is never closed: the fault names the line it starts on.
    "a,b\n1,2\n\"open,3\n4,5\n",
    // A NUL byte.
    std::string("a,b\n1,\0\n", 8),
};

TEST(block_edges, csv_rows_are_the_same_whatever_the_blocks) {
    for (const std::string& text : csv_texts) {
        const std::string whole = csv_rows(std::string_view(text));
        for (std::size_t size = 1; size <= text.size(); ++size)
            EXPECT_EQ(csv_rows(pieces_of(text, size)), whole) << "blocks of " << size;
    }
}

// A row longer than the most a row may hold is a fault on the line where its quoted field
// opens, else on its own line, wherever the blocks end; a row of just the most is read.
TEST(block_edges, a_row_past_the_longest_is_refused_whatever_the_blocks) {
    constexpr std::size_t most = labels_tool::longest_csv_row;
    struct long_case {
        std::string text;
        std::string end;  // the end of what csv_rows gives
    };
    const std::string runs_on = "runs on for more than 1 MiB, longer than any label row";
    const std::vector<long_case> cases = {
        {"a,b\n" + std::string(most - 2, 'x') + ",y\r\nz\n", "stray quotes 0"},
        {"a,b\n" + std::string(most - 1, 'x') + ",y\r\nz\n",
         "stray quotes 0; line 2: the row that starts here " + runs_on +
             ": save the list as CSV text, one row for each label"},
        {"a,b\n1,2\r\n3,\"4\r\n5\n" + std::string(most, 'x') + "\"\n",
         "stray quotes 0; line 3: a quoted field starts here and " + runs_on +
             ": add its closing quote"},
        {"a,b\n\"q\"\"q\"," + std::string(most, 'x') + "\n",
         "stray quotes 0; line 2: the row that starts here " + runs_on +
             ": save the list as CSV text, one row for each label"},
        {"a,b\n\"" + std::string(most - 1, 'x') + "\r\nyy\"\n",
         "stray quotes 0; line 2: a quoted field starts here and " + runs_on +
             ": add its closing quote"},
        {"a,b\n1,\"" + std::string(most, 'x') + "\"\"\"\n",
         "stray quotes 0; line 2: a quoted field starts here and " + runs_on +
             ": add its closing quote"},
        {"\"a;b\n" + std::string(2 * most, ';'),
         "stray quotes 0; line 1: a quoted field starts "
         "here and " +
             runs_on + ": add its closing quote"},
    };
    for (const long_case& one : cases) {
        const std::string whole = csv_rows(std::string_view(one.text));
        EXPECT_TRUE(whole.ends_with(one.end)) << whole.substr(whole.rfind('\n'));
        for (std::size_t size : {std::size_t(1), std::size_t(4099), most - 1, most, most + 1})
            EXPECT_EQ(csv_rows(pieces_of(one.text, size)), whole) << "blocks of " << size;
    }
}

// However long the text after a quote that is never closed, the reader takes only a few times
// the most a row may hold before it stops.
TEST(block_edges, a_quote_never_closed_stops_the_reading_soon) {
    const std::string block = "\"" + std::string((1 << 16) - 1, 'x');
    std::size_t handed = 0;
    const labels_tool::text_feed endless = [&](std::string& buffer) {
        buffer += block;
        handed += block.size();
        return handed < (std::size_t(1) << 30);
    };
    labels_tool::csv_reading reading;
    const std::optional<labels_tool::read_failure> failure = labels_tool::read_csv(
        endless, [](const labels_tool::csv_row&, std::size_t) { return true; }, reading);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 1);
    EXPECT_LE(handed, 4 * labels_tool::longest_csv_row);
}

// Every card as its properties, the counts and the fault at the end; with `options`, holding
// only the properties a label made by them reads, as the import does.
std::string vcard_lines(const labels_tool::text_feed& more,
                        const labels_tool::card_options* options = nullptr) {
    std::string cards;
    labels_tool::vcard_reading reading;
    if (options)
        reading.holds = [options](const std::string& name) {
            return labels_tool::card_reads_property(name, *options);
        };
    const auto failure = labels_tool::read_vcards(
        more,
        [&](const labels_tool::vcard& card, std::size_t) {
            cards += "card at " + std::to_string(card.line) + "\n";
            for (const labels_tool::vcard_property& property : card.properties)
                cards += std::to_string(property.line) + " " + property.name + "=" +
                         property.value + "\n";
            return true;
        },
        reading);
    cards += "passed over " + std::to_string(reading.lines_passed_over) + ", components " +
             std::to_string(reading.foreign_components);
    if (failure) cards += "; line " + std::to_string(failure->line) + ": " + failure->reason;
    return cards;
}

const std::vector<std::string> vcard_texts = {
    // Folded lines (blank and tab), CR LF, a quoted-printable soft line break, a component.
    "\xEF\xBB\xBF"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n  Lee\r\nNOTE:a\r\n\tb\r\n"
    "ADR;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9F=\r\ne 5;K=C3=B6ln\r\n"
    "BEGIN:VEVENT\r\nX:1\r\nEND:VEVENT\r\nEND:VCARD\r\n",
    // CR CR LF and lone CRs, blank lines, a line that is no property, no line end at the end.
    "BEGIN:VCARD\r\r\nFN:B\r\rdata without a "
    "colon\r\n\r\nEND:VCARD\n\nBEGIN:VCARD\nFN:C\nEND:VCARD",
    // A card without its end.
    "BEGIN:VCARD\nFN:D\n",
};

TEST(block_edges, vcard_cards_are_the_same_whatever_the_blocks) {
    for (const std::string& text : vcard_texts) {
        const std::string whole = vcard_lines(pieces_of(text, text.size()));
        for (std::size_t size = 1; size < text.size(); ++size)
            EXPECT_EQ(vcard_lines(pieces_of(text, size)), whole) << "blocks of " << size;
    }
}

// `bytes` of `text` in lines of 75 bytes, each folded onto the line before.
std::string folded(char text, std::size_t bytes) {
    std::string lines;
    for (std::size_t done = 0; done < bytes; done += 75)
        lines += "\r\n " + std::string(std::min<std::size_t>(75, bytes - done), text);
    return lines;
}

// A property no label reads is passed over however long it runs on, folded or not, and the
// lines after it are read as ever; a property a label reads is held up to the most a property
// may hold, and one byte past that is a fault on the line where it starts, whatever the blocks.
TEST(block_edges, a_property_past_the_longest_is_passed_over_unless_a_label_reads_it) {
    constexpr std::size_t most = labels_tool::longest_vcard_property;
    const std::string begin = "BEGIN:VCARD\r\nFN:Ann\r\n";
    const std::string end = "\r\nN:Lee;Ann\r\nEND:VCARD\r\n";
    const std::string read_on =
        "card at 1\n2 FN=Ann\n" + std::to_string(3 + 1 + (3 * most + 74) / 75) + " N=Lee;Ann\n";
    const std::string runs_on =
        " property that starts here runs on for more than 1 MiB, longer than any label needs: the "
        "file may be damaged; shorten that property or remove it";
    struct long_case {
        std::string text;
        std::string end;  // the end of what vcard_lines gives
    };
    const std::vector<long_case> cases = {
        // A photo folded over many blocks.
        {begin + "PHOTO;ENCODING=b;TYPE=JPEG:" + folded('A', 3 * most) + end,
         read_on + "passed over 0, components 0"},
        // A photo on one line, and one in quoted-printable whose soft line breaks go on.
        {begin + "item1.PHOTO:" + std::string(3 * most, 'A') + "\r\nN:Lee;Ann\r\nEND:VCARD",
         "card at 1\n2 FN=Ann\n4 N=Lee;Ann\npassed over 0, components 0"},
        {begin + "KEY;ENCODING=QUOTED-PRINTABLE:" + std::string(most, '=') + "\r\n" +
             std::string(most, 'x') + "=\r\n=\r\nN:x\r\n" + "FN:Bob\r\nEND:VCARD\r\n",
         "card at 1\n2 FN=Ann\n7 FN=Bob\npassed over 0, components 0"},
        // The data of a 2.1 photo without blanks, and a held name inside a component.
        {begin + std::string(3 * most, 'A') + end,
         "card at 1\n2 FN=Ann\n4 N=Lee;Ann\npassed over 1, components 0"},
        {begin + "BEGIN:VEVENT\r\nFN:" + std::string(2 * most, 'x') + "\r\nEND:VEVENT" + end,
         "card at 1\n2 FN=Ann\n6 N=Lee;Ann\npassed over 0, components 1"},
        // A used property of just the most, and of one byte past it, its folds joined.
        {begin + "FN:Ann" + folded('x', most - 6) + end, "passed over 0, components 0"},
        {begin + "N:Lee;Ann" + folded('x', most - 8) + end,
         "passed over 0, components 0; line 3: the N" + runs_on},
        {"BEGIN:VCARD\r\nORG;ENCODING=QUOTED-PRINTABLE:" + std::string(most, '=') + "=\r\n=",
         "passed over 0, components 0; line 2: the ORG" + runs_on},
        // What a property passed over holds still counts: a NUL byte, a place outside any card.
        {begin + "SOUND:" + std::string(most, 'x') + std::string(1, '\0') + end,
         "passed over 0, components 0; line 3: it holds a NUL byte: it is no text file; export "
         "the contacts as a vCard file"},
        {"LOGO:" + std::string(2 * most, 'x') + "\r\n" + begin + end,
         "passed over 0, components 0; line 1: a line stands outside any BEGIN:VCARD ... "
         "END:VCARD: is it a vCard file?"},
    };
    const labels_tool::card_options as_imported;
    for (const long_case& one : cases) {
        const std::string whole = vcard_lines(labels_tool::whole_text_feed(one.text), &as_imported);
        EXPECT_TRUE(whole.ends_with(one.end))
            << whole.substr(0, 200) << "..."
            << whole.substr(std::max<std::size_t>(whole.size(), 400) - 400);
        for (std::size_t size : {std::size_t(1), std::size_t(4099), most - 1, most, most + 1})
            EXPECT_EQ(vcard_lines(pieces_of(one.text, size), &as_imported), whole)
                << "blocks of " << size;
    }
}

// However long a property a label reads is folded on, the reader takes only a few times the
// most a property may hold before it stops; one no label reads is read to its end.
TEST(block_edges, a_held_property_folded_for_ever_stops_the_reading_soon) {
    for (const char* name : {"FN", "PHOTO"}) {
        const std::string block = "\r\n " + std::string((1 << 16) - 3, 'x');
        std::size_t handed = 0;
        bool first = true;
        const labels_tool::text_feed endless = [&](std::string& buffer) {
            buffer += first ? "BEGIN:VCARD\r\n" + std::string(name) + ":" : block;
            first = false;
            handed += block.size();
            return handed < 64 * labels_tool::longest_vcard_property;
        };
        const labels_tool::card_options as_imported;
        const std::string read = vcard_lines(endless, &as_imported);
        const bool held = std::string_view(name) == "FN";
        EXPECT_TRUE(read.ends_with(held ? "line 2: the FN property that starts here runs on for "
                                          "more than 1 MiB, longer than any label needs: the file "
                                          "may be damaged; shorten that property or remove it"
                                        : "line 1: the vCard that starts here has no END:VCARD: "
                                          "the file may be cut short; add END:VCARD where the "
                                          "card ends"))
            << read;
        if (held) {
            EXPECT_LE(handed, 4 * labels_tool::longest_vcard_property);
        }
    }
}

TEST(block_edges, lines_are_counted_across_pieces_as_in_one_text) {
    struct line_case {
        std::string text;
        long line;  // of the end of the text
    };
    const std::vector<line_case> cases = {
        {"", 1},     {"a\nb", 2},     {"a\r\nb\r\n", 3},   {"a\r\r\nb", 2},     {"a\rb\r", 3},
        {"\r\r", 3}, {"\r\r\r\n", 3}, {"x\r\r\rx\n\r", 6}, {"\n\r\n\r\r\n", 4},
    };
    for (const line_case& one : cases) {
        for (std::size_t cut = 0; cut <= one.text.size(); ++cut) {
            for (std::size_t cut2 = cut; cut2 <= one.text.size(); ++cut2) {
                labels_tool::line_counter lines;
                lines.add(std::string_view(one.text).substr(0, cut));
                lines.add(std::string_view(one.text).substr(cut, cut2 - cut));
                lines.add(std::string_view(one.text).substr(cut2));
                EXPECT_EQ(lines.line(), one.line)
                    << "\"" << one.text << "\" cut at " << cut << " and " << cut2;
            }
        }
    }
}

struct read_result {
    std::string text;
    std::optional<import_input::fault> fault;
};

// All the input hands on, read in blocks of `block` bytes from standard input or a file.
read_result read_all(const std::string& bytes, std::size_t block,
                     const std::optional<std::string>& encoding, bool from_file) {
    support::temp_directory dir;
    const std::filesystem::path file = dir.path() / "input";
    support::write_file_bytes(file, bytes);
    std::istringstream in(bytes);
    import_input input(block);
    EXPECT_TRUE(input.open(from_file ? file.string() : "-", &in));
    EXPECT_EQ(input.start(encoding, import_input::reading::checked), std::nullopt);
    read_result result;
    while (input.more(result.text)) {
    }
    result.fault = input.fault_found();
    return result;
}

TEST(block_edges, the_input_comes_whole_as_utf8_whatever_the_blocks) {
    struct input_case {
        std::string bytes;
        std::optional<std::string> encoding;
        std::string utf8;
    };
    const std::vector<input_case> cases = {
        {"J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\xA0\r\n", std::nullopt,
         "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\xA0\r\n"},
        {"J\xFCrgen \x80\r\n", "windows-1252", "J\xC3\xBCrgen \xE2\x82\xAC\r\n"},
        // UTF-16 told by its byte order mark; a character of two UTF-16 units.
        {std::string("\xFF\xFEJ\x00\xFC\x00\x3C\xD8\xE0\xDF\n\x00", 12), std::nullopt,
         "J\xC3\xBC\xF0\x9F\x8F\xA0\n"},
        // Shift JIS: characters of two bytes.
        {"\x93\xFA\x96\x7B\n", "SHIFT_JIS", "\xE6\x97\xA5\xE6\x9C\xAC\n"},
    };
    for (const input_case& one : cases) {
        for (bool from_file : {false, true}) {
            for (std::size_t block = 1; block <= one.bytes.size(); ++block) {
                const read_result read = read_all(one.bytes, block, one.encoding, from_file);
                EXPECT_EQ(read.text, one.utf8) << "blocks of " << block;
                EXPECT_FALSE(read.fault) << "blocks of " << block;
            }
        }
    }
}

TEST(block_edges, a_byte_not_valid_ends_the_input_with_its_line) {
    struct fault_case {
        std::string bytes;
        std::optional<std::string> encoding;
        std::string before;  // the text handed on before the fault
        long line;
        import_input::fault::kind what;
    };
    using kind = import_input::fault::kind;
    const std::vector<fault_case> cases = {
        {"a\r\nb\xC3\xBC\r\n\xC3(x\n", std::nullopt, "a\r\nb\xC3\xBC\r\n", 3, kind::not_utf8},
        {"a\r\r\nb\rc\xFF", std::nullopt, "a\r\r\nb\rc", 3, kind::not_utf8},
        // A character cut short by the end of the file.
        {"a\nb\n\xE2\x82", std::nullopt, "a\nb\n", 3, kind::not_utf8},
        {"a\nb\r\n\x81", "windows-1252", "a\nb\r\n", 3, kind::not_in_set},
        {"a\n\xE2\x82", "UTF-8", "a\n", 2, kind::not_in_set},
    };
    for (const fault_case& one : cases) {
        for (std::size_t block = 1; block <= one.bytes.size(); ++block) {
            const read_result read = read_all(one.bytes, block, one.encoding, false);
            EXPECT_EQ(read.text, one.before) << "blocks of " << block;
            ASSERT_TRUE(read.fault) << "blocks of " << block;
            EXPECT_EQ(read.fault->line, one.line) << "blocks of " << block;
            EXPECT_EQ(read.fault->what, one.what) << "blocks of " << block;
        }
    }
}

// Line ends are counted eight bytes at a time: every byte value, wherever it lies, next to any
// other, is counted once.
TEST(block_edges, a_byte_is_counted_wherever_it_lies) {
    const std::string bytes = {'\n', '\0', '\x7F', '\x80', '\xFF', '\x0B', 'a', '\r'};
    for (const char value : bytes) {
        for (std::size_t size = 0; size <= 24; ++size) {
            std::string text;
            for (std::size_t i = 0; i < size; ++i)
                text += bytes[(i * 5 + size) % bytes.size()];
            EXPECT_EQ(labels_tool::count_byte(text, value),
                      std::size_t(std::count(text.begin(), text.end(), value)))
                << int(value) << " in " << size << " bytes";
        }
    }
}

}  // namespace
