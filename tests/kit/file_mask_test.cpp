/*
 * Drives the file mask matcher through three calls: a mask string is parsed, and the parsed form
 * is then matched against a name or turned back into text. A table pairs masks and names with the
 * expected answer and one test loops over it; the other two check the normalised text and a mask
 * with many stars. The tests share no changing state, so their order does not matter.
 */
#include "kit/detail/file_mask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table below; a further rule for masks needs a row there and no new code.
struct mask_case {
    const char* mask;
    const char* name;
    bool matches;
};

// Every rule of the masks: "*.*" takes everything, "*." only names without an extension,
// "?" exactly one character, letters ignore case, the extension is after the last dot.
const mask_case mask_cases[] = {
    {"*.*", "readme.txt", true},
    {"*.*", "readme", true},
    {"*.*", "archive.tar.gz", true},
    {"*.*", "trailing.", true},
    {"*.TXT", "readme.txt", true},
    {"*.txt", "README.TXT", true},
    {"*.txt", "readme.tx", false},
    {"*.txt", "readme.txt.bak", false},
    {"*.txt", "readme", false},
    {"*.txt", "txt", false},
    {"*.", "readme", true},
    {"*.", "trailing.", true},
    {"*.", "readme.txt", false},
    {"*.   ", "readme", true},
    {"*.   ", "readme.txt", false},
    {"*.TX ", "a.tx", true},
    {"*.TX ", "a.txt", false},
    {"*.gz", "archive.tar.gz", true},
    {"*.tar.gz", "archive.tar.gz", true},
    {"*.tar.gz", "archive.gz", false},
    {"h?.txt", "h1.txt", true},
    {"h?.txt", "h12.txt", false},
    {"h?.txt", "h.txt", false},
    {"*.t?t", "a.txt", true},
    {"*.t?t", "a.tt", false},
    {"*.t*", "a.t", true},
    {"*.t*", "a.text", true},
    {"*.t*", "a.dat", false},
    {"a*b.*", "axxb.c", true},
    {"a*b.*", "axxbc.c", false},
    {"*", "anything.at.all", true},
    {"read*", "readme.txt", true},
    {"exact", "exact", true},
    {"exact", "exact.txt", false},
    {"*.profile", ".profile", false},
    {"*", ".profile", true},
    {"", "any.name", true},
    {"   ", "noext", true},
    {"*.txt", "\x01\xff.txt", true},
    {"?.txt", "\xe9.TXT", true},
    {"\xe9.txt", "\xc9.txt", false},
};

TEST(file_mask, matches_the_dos_rules) {
    for (const mask_case& c : mask_cases) {
        // The quotes in the message matter: "*.   " and "*." look alike in a failure report
        // without them.
        EXPECT_EQ(kit::file_mask_matches(kit::parse_file_mask(c.mask), c.name), c.matches)
            << "mask \"" << c.mask << "\" name \"" << c.name << "\"";
    }
}

// The name part and the extension lose their blanks separately, and an empty mask reads back as
// "*.*". A mask without a dot stays without one: "read*" does not turn into "read*.*".
TEST(file_mask, text_drops_trailing_blanks_of_each_part) {
    EXPECT_EQ(kit::file_mask_text(kit::parse_file_mask("*.TX ")), "*.TX");
    EXPECT_EQ(kit::file_mask_text(kit::parse_file_mask("*.   ")), "*.");
    EXPECT_EQ(kit::file_mask_text(kit::parse_file_mask("")), "*.*");
    EXPECT_EQ(kit::file_mask_text(kit::parse_file_mask("read*")), "read*");
}

// The name holds no 'b', so the first mask must fail, and a matcher that tried every way of
// sharing 4000 letters among eight stars would practically not come back. Without the final 'b'
// the same stars need just seven letters 'a' and match.
TEST(file_mask, many_stars_over_a_long_name_are_answered_correctly) {
    const std::string name(4000, 'a');
    EXPECT_FALSE(kit::file_mask_matches(kit::parse_file_mask("*a*a*a*a*a*a*a*b"), name));
    EXPECT_TRUE(kit::file_mask_matches(kit::parse_file_mask("*a*a*a*a*a*a*a*"), name));
}

}  // namespace
