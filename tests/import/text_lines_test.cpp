// Reading a text as the lines of import records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/text_lines.h"

namespace {

// Asks at_end before each read, as an empty text must give no line at all. A returned line ends in
// \n if a break closed it, whichever kind it was; without \n it was cut for length or the text
// ended there.
std::vector<std::string> all_lines(const std::string& text) {
    import::text_line_reader reader(import::text_bytes(text));
    std::vector<std::string> lines;
    while (!reader.at_end())
        lines.push_back(reader.read_line());
    return lines;
}

using lines = std::vector<std::string>;

struct reading_case {
    const char* what;
    std::string text;
    lines expected;
};

// A piece holds at most 39 characters, its \n included. So 38 and a break fit in one piece, 39
// leave the break to a piece of its own, and 80 with their break, 81 in all, come out as 39, 39
// and 3.
std::vector<reading_case> reading_cases() {
    const std::string x39(39, 'x');
    const std::string y38(38, 'y');
    return {
        {"empty text", "", {}},
        {"CR LF is one break", "Ann\r\nBob\r\n", {"Ann\n", "Bob\n"}},
        {"lone LF", "Ann\nBob", {"Ann\n", "Bob"}},
        {"lone CR", "Ann\rBob\r", {"Ann\n", "Bob\n"}},
        {"LF CR is two breaks", "Ann\n\rBob", {"Ann\n", "\n", "Bob"}},
        {"empty lines stay", "\r\n\r\nEnd", {"\n", "\n", "End"}},
        {"Ctrl-Z ends the text",
         "Ann\r\n\x1A"
         "Bob\r\n",
         {"Ann\n"}},
        {"Ctrl-Z inside a line", "An\x1An", {"An"}},
        {"45 characters: 39, then 6 with the break", x39 + "123456\r\n", {x39, "123456\n"}},
        {"exactly 39: the break alone follows", x39 + "\r\nNext", {x39, "\n", "Next"}},
        {"38 and the break fit in one", y38 + "\r\n", {y38 + "\n"}},
        {"39 at the end, no break", x39, {x39}},
        {"tabs and other bytes are kept", "a\tb\x0B\x08\xE9\n", {"a\tb\x0B\x08\xE9\n"}},
        {"80 characters: three pieces",
         std::string(80, 'z') + "\n",
         {std::string(39, 'z'), std::string(39, 'z'), "zz\n"}},
    };
}

TEST(text_lines, line_breaks_ctrl_z_and_long_lines) {
    for (const reading_case& c : reading_cases()) {
        EXPECT_EQ(all_lines(c.text), c.expected) << c.what;
    }
}

TEST(text_lines, lines_read_into_one_string_are_the_same_lines) {
    for (const reading_case& c : reading_cases()) {
        import::text_line_reader reader(import::text_bytes(c.text));
        // The old text shows that read_line replaces what the string holds and does not append to
        // it.
        std::string line = "left over from before the first line";
        lines got;
        while (!reader.at_end()) {
            reader.read_line(line);
            got.push_back(line);
        }
        EXPECT_EQ(got, c.expected) << c.what;
        // A read past the end empties the string, so a caller does not see the last line twice.
        reader.read_line(line);
        EXPECT_EQ(line, "") << c.what;
    }
}

TEST(text_lines, a_break_or_ctrl_z_anywhere_in_a_group_of_eight_ends_the_run) {
    // Plain characters are passed over eight at a time: a break, a Ctrl-Z and bytes that are
    // low (a tab) or high (0xE9) but end nothing are placed at every offset of such a group.
    for (std::size_t lead = 0; lead <= 17; ++lead) {
        // The literal is split before b, a hex digit that would otherwise join the escape \xE9.
        const std::string plain = std::string(lead, 'a') +
                                  "\t\xE9"
                                  "b";
        // The three breaks are CR LF, a lone LF and a lone CR, and each must come back as one \n.
        EXPECT_EQ(all_lines(plain + "\r\n" + plain + "\n" + plain + "\rz"),
                  (lines{plain + "\n", plain + "\n", plain + "\n", "z"}))
            << lead;
        EXPECT_EQ(all_lines(plain + "\x1A" + "after"), lines{plain}) << lead;
    }
}

TEST(text_lines, a_break_split_across_reads_is_still_one_break) {
    // The source hands over one byte at a time, so every CR LF pair straddles two reads.
    const std::string text = "Ann\r\nBob\r\n";
    // Kept outside the lambda, which captures it by reference, so that the position lasts from one
    // call to the next.
    std::size_t next = 0;
    import::text_line_reader reader([&](char* buffer, std::size_t) {
        // A count of zero tells the reader that the source has ended.
        if (next == text.size()) return std::size_t(0);
    buffer[0] = text[next++];
    return std::size_t(1);
});
EXPECT_EQ(reader.read_line(), "Ann\n");
EXPECT_EQ(reader.read_line(), "Bob\n");
// The LF after the last CR must count as part of that break; taken on its own, it would leave one
// more empty line to read.
EXPECT_TRUE(reader.at_end());
EXPECT_EQ(reader.read_line(), "");
}  // namespace

TEST(text_lines, a_long_text_crosses_block_boundaries_unchanged) {
    std::string text;
    lines expected;
    // The 20000 lines come to 368,890 bytes with their breaks. The longest has 17 characters, so
    // each is read back whole.
    for (int i = 0; i < 20000; ++i) {
        const std::string line = "Line number " + std::to_string(i);
        text += line + "\r\n";
        expected.push_back(line + "\n");
    }
    EXPECT_EQ(all_lines(text), expected);
}

}  // namespace
