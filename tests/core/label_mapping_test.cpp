// Turning the lines of a record into a label: the join rule and the field map.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/label_mapping.h"
#include "core/label_record_layout.h"

namespace {

// The label a record makes as import writes it: the file bytes the feeds write, read back.
core::label_record written_label(const core::record_feeds& feeds,
                                 std::span<const std::string> record) {
    // Neither variable is cleared first: write_label_bytes writes every byte of the label, and
    // decode_label fills each field to its end.
    core::label_bytes bytes;
    core::write_label_bytes(feeds, record, bytes);
    core::label_record label;
    core::decode_label(bytes, label);
    return label;
}

// The width counts characters without the NUL: 39 for a line, 9 for a key.
struct join_case {
    const char* what;
    std::vector<std::string_view> parts;
    std::size_t width;
    std::string expected;
};

TEST(label_mapping, joined_field) {
    // The cases fix an order of steps. A line loses its break, whatever follows a NUL, and its
    // trailing blanks; lines with something left are joined by one blank; the join is cut to the
    // width; then vertical tabs and backspaces go, and the ends are trimmed last. "ABCDEFGH IJ"
    // cut to 9 ends in a blank, so 8 letters remain. Literals are split after a hex escape where
    // the next letter is itself a hex digit and would be read into it.
    const join_case cases[] = {
        {"no line", {}, 39, ""},
        {"one line loses its break", {"John\n"}, 39, "John"},
        {"lines joined by one blank", {"John\n", "Smith\n"}, 39, "John Smith"},
        {"outer blanks go, inner ones stay",
         {"  12 High Street\n", "  Springfield\n"},
         39,
         "12 High Street   Springfield"},
        {"an empty line adds nothing", {"A\n", "\n", "B\n"}, 39, "A B"},
        {"a key is cut to 9", {"ABCDEFGHIJKL\n"}, 9, "ABCDEFGHI"},
        {"a blank in the 9th place is dropped", {"ABCDEFGH IJ\n"}, 9, "ABCDEFGH"},
        {"the join blank in the 9th place is dropped", {"ABCDEFGH\n", "XY\n"}, 9, "ABCDEFGH"},
        {"tabs inside stay, at the ends go", {"\tName\tSurname\t\n"}, 39, "Name\tSurname"},
        {"vertical tab and backspace go anywhere",
         {"\x0B"
          "A\x08"
          "B\x0B"
          "C\n"},
         39,
         "ABC"},
        {"removed after the cut: they count towards the width",
         {"\x08\x08"
          "ABCDEFGHIJ\n"},
         9,
         "ABCDEFG"},
        {"blanks left by the removal are trimmed", {"\x08 Ann \x08\n"}, 39, "Ann"},
        {"a NUL byte ends the text of its line",
         {std::string_view("Ann\0ie\n", 7), "Bob\n"},
         39,
         "Ann Bob"},
        {"a line cut to 39",
         {std::string_view("0123456789012345678901234567890123456789AB")},
         39,
         "012345678901234567890123456789012345678"},
    };
    for (const join_case& c : cases) {
        EXPECT_EQ(core::joined_field(c.parts, c.width), c.expected) << c.what;
    }
}

TEST(label_mapping, a_join_cut_at_the_width_keeps_what_the_whole_join_would) {
    // Stopping at the width must give what cutting the whole join gives. "ABCDE", the joining
    // blank and "  XYZW" make 12 characters, of which the first 9 end in X. Blanks ending a line
    // go before the next joins, so after "ABCDEFGH" the 9th place falls to the joining blank,
    // which is then trimmed. A lone backspace counts as text while joining and is removed
    // afterwards.
    const join_case cases[] = {
        {"a later line is cut, its leading blanks kept", {"ABCDE\n", "  XYZW\n"}, 9, "ABCDE   X"},
        {"a full first line leaves no room", {"ABCDEFGHI\n", "XY\n"}, 9, "ABCDEFGHI"},
        {"blanks ending a full line go before the next joins",
         {"ABCDEFGH   \n", "X\n"},
         9,
         "ABCDEFGH"},
        {"leading blanks of a later line fill the width",
         {"AB\n", "   CDEFGHIJ\n"},
         9,
         "AB    CDE"},
        {"a line of blanks adds no blank", {"A\n", "   \n", "B\n"}, 39, "A B"},
        {"blank lines before the first text add nothing", {"  \n", "\t\n", "  C\n"}, 39, "C"},
        {"a backspace past the width is never seen", {"ABCDEFGHI\x08\n"}, 9, "ABCDEFGHI"},
        {"a vertical tab in the last place counts and goes", {"ABCDEFGH\x0BZ\n"}, 9, "ABCDEFGH"},
        {"a line that is only a backspace still adds its blank", {"\x08\n", "A\n"}, 39, "A"},
        {"a later line whose text a NUL ends at once",
         {"ABCDEFG\n", std::string_view("\0XY\n", 4), "Z\n"},
         9,
         "ABCDEFG Z"},
    };
    for (const join_case& c : cases) {
        EXPECT_EQ(core::joined_field(c.parts, c.width), c.expected) << c.what;
    }
}

TEST(label_mapping, a_record_makes_the_label_its_map_says) {
    core::field_map map{};
    map[0][0] = map[0][1] = true;  // first line: lines 1 and 2
    map[6][2] = true;              // first key: line 3
    map[5][0] = true;              // sixth line: line 1 too
    map[9][1] = true;              // forth key: line 2
    const std::vector<std::string> record = {"John\n", "Smith\n", "SMITHJ\n"};
    const core::label_record label = written_label(core::feeds_of(map, record.size()), record);
    EXPECT_STREQ(label.lines[0], "John Smith");
    EXPECT_STREQ(label.lines[5], "John");
    EXPECT_STREQ(label.keys[0], "SMITHJ");
    EXPECT_STREQ(label.keys[3], "Smith");
    for (int line : {1, 2, 3, 4})
        EXPECT_STREQ(label.lines[line], "");
    for (int key : {1, 2})
        EXPECT_STREQ(label.keys[key], "");
    // The copies field has no place in the map; it gets "01" even when nothing is marked.
    EXPECT_STREQ(label.copies, "01");
}

TEST(label_mapping, nothing_marked_gives_ten_empty_fields) {
    const std::vector<std::string> record = {"Ann\n", "Bob\n"};
    const core::label_record label = written_label(core::feeds_of({}, record.size()), record);
    const core::label_record empty = {.copies = {'0', '1', '\0'}};
    // Comparing raw bytes also covers what follows each NUL, which a string comparison would miss.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&label), sizeof label),
              std::string_view(reinterpret_cast<const char*>(&empty), sizeof empty));
}

TEST(label_mapping, the_feeds_of_a_map_make_its_labels_and_their_file_bytes) {
    core::field_map map{};
    map[0][0] = map[0][1] = true;  // first line: lines 1 and 2
    map[1][3] = true;              // second line: line 4
    map[6][2] = true;              // first key: line 3
    map[7][0] = map[7][4] = true;  // second key: lines 1 and 5, beyond a record of four
    const std::vector<std::vector<std::string>> records = {
        {"John\n", "Smith\n", "SMITHJ\n", "  Flat 2\n"},
        {"\x0B"
         "Ann\x08\n",
         "\n", "A LONG KEY OF MANY LETTERS\n", std::string("Bo\0b\n", 5)},
        {std::string(39, 'x'), "\n", "\t\n", std::string(39, 'y')},
    };
    const core::record_feeds feeds = core::feeds_of(map, 4);
    for (const std::vector<std::string>& record : records) {
        const core::label_record label = written_label(feeds, record);
        const core::label_record expected =
            written_label(core::feeds_of(map, record.size()), record);
        EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&label), sizeof label),
                  std::string_view(reinterpret_cast<const char*>(&expected), sizeof expected))
            << record[0];
        core::label_bytes encoded{};
        // Another way to the same bytes: encoding the label that was read back must give what
        // write_label_bytes writes directly.
        core::encode_label(label, encoded);
        core::label_bytes written;
        written.fill(0xFF);  // every byte is written, whatever was there
        core::write_label_bytes(feeds, record, written);
        EXPECT_EQ(written, encoded) << record[0];
    }
    const core::label_record first = written_label(feeds, records[0]);
    EXPECT_STREQ(first.lines[0], "John Smith");
    EXPECT_STREQ(first.lines[1], "Flat 2");
    EXPECT_STREQ(first.keys[0], "SMITHJ");
    EXPECT_STREQ(first.keys[1], "John");
    // The vertical tab and backspace are gone, the empty second line adds no blank, the fourth
    // line stops at its NUL, and the key is cut to 9 characters.
    const core::label_record second = written_label(feeds, records[1]);
    EXPECT_STREQ(second.lines[0], "Ann");
    EXPECT_STREQ(second.lines[1], "Bo");
    EXPECT_STREQ(second.keys[0], "A LONG KE");
}

TEST(label_mapping, field_names_and_widths) {
    const char* names[] = {"first line", "second line", "third line", "forth line", "fifth line",
                           "sixth line", "first key",   "second key", "third key",  "forth key"};
    for (int f = 0; f < core::mapped_field_count; ++f) {
        // The table keeps the order of the map's first index, lines before keys, and the names
        // must match letter for letter, "forth" included.
        EXPECT_STREQ(core::mapped_fields[f].name, names[f]);
        EXPECT_EQ(core::mapped_fields[f].width, f < 6 ? 39u : 9u);
    }
}

}  // namespace
