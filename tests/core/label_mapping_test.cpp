// Turning the lines of a record into a label: the join rule and the field map.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/label_mapping.h"

namespace {

struct join_case {
    const char* what;
    std::vector<std::string_view> parts;
    std::size_t width;
    std::string expected;
};

TEST(label_mapping, joined_field) {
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

TEST(label_mapping, label_from_record) {
    core::field_map map{};
    map[0][0] = map[0][1] = true;  // first line: lines 1 and 2
    map[6][2] = true;              // first key: line 3
    map[5][0] = true;              // sixth line: line 1 too
    map[9][1] = true;              // forth key: line 2
    const std::vector<std::string> record = {"John\n", "Smith\n", "SMITHJ\n"};
    const core::label_record label = core::label_from_record(map, record);
    EXPECT_STREQ(label.lines[0], "John Smith");
    EXPECT_STREQ(label.lines[5], "John");
    EXPECT_STREQ(label.keys[0], "SMITHJ");
    EXPECT_STREQ(label.keys[3], "Smith");
    for (int line : {1, 2, 3, 4})
        EXPECT_STREQ(label.lines[line], "");
    for (int key : {1, 2})
        EXPECT_STREQ(label.keys[key], "");
    EXPECT_STREQ(label.copies, "01");
}

TEST(label_mapping, nothing_marked_gives_ten_empty_fields) {
    const std::vector<std::string> record = {"Ann\n", "Bob\n"};
    const core::label_record label = core::label_from_record({}, record);
    const core::label_record empty = {.copies = {'0', '1', '\0'}};
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&label), sizeof label),
              std::string_view(reinterpret_cast<const char*>(&empty), sizeof empty));
}

TEST(label_mapping, field_names_and_widths) {
    const char* names[] = {"first line", "second line", "third line", "forth line", "fifth line",
                           "sixth line", "first key",   "second key", "third key",  "forth key"};
    for (int f = 0; f < core::mapped_field_count; ++f) {
        EXPECT_STREQ(core::mapped_fields[f].name, names[f]);
        EXPECT_EQ(core::mapped_fields[f].width, f < 6 ? 39u : 9u);
    }
}

}  // namespace
