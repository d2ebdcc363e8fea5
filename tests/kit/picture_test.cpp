/*
 * Checks how picture strings are read and what each input position then does with a character. A
 * picture goes through parse, which gives either no value or a layout holding the number of
 * positions, the field as shown and the positions themselves; accepts, convert and shown_char then
 * work on one position and one character. Tables carry most of the expectations, and check_accepts
 * runs a table row either outside or inside a form.
 */
#include "kit/detail/picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::picture::accepts;
using kit::picture::parse;

// The literal between the printer code groups: the vertical line of code page 437.
#define BAR "'\xB3'"
#define GROUP "<012 >%%"
const std::string printer_codes_5 = GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP;
// Nine groups of three positions with eight bars between them give 27 positions but 27 + 8 = 35
// shown columns, as a literal takes a column and no position. Five groups give 15 positions and 19
// columns.
const std::string printer_codes_9 =
    GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP;

// Every printable character 0x20-0x7E, and what lies outside that range.
std::string printable() {
    std::string all;
    for (int ch = 0x20; ch <= 0x7E; ++ch)
        all += char(ch);
    return all;
}
std::string except(const std::string& from, const std::string& removed) {
    std::string rest;
    for (char ch : from) {
        if (removed.find(ch) == std::string::npos) rest += ch;
    }
    return rest;
}
// Namespace-scope strings are initialized in the order they are defined in a file. The case tables
// copy from this one, so it must stay above them.
const std::string digits = "0123456789";
const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct shape_case {
    std::string picture;
    int width;
    std::string shown;
};

// How each picture of the program is read: its input positions and the field as shown.
const shape_case program_pictures[] = {
    {"*********", 9, std::string(9, ' ')},
    {"**********", 10, std::string(10, ' ')},
    {std::string(25, '*'), 25, std::string(25, ' ')},
    {std::string(26, '*'), 26, std::string(26, ' ')},
    {std::string(28, '*'), 28, std::string(28, ' ')},
    {std::string(29, '*'), 29, std::string(29, ' ')},
    {std::string(30, '*'), 30, std::string(30, ' ')},
    {std::string(39, '*'), 39, std::string(39, ' ')},
    {"##", 2, "  "},
    {"####", 4, "    "},
    {"%", 1, " "},
    {"%%", 2, "  "},
    {"%%%", 3, "   "},
    {"%%%%", 4, "    "},
    {"%%%%%", 5, "     "},
    {"%%%%%%%%%%%%", 12, std::string(12, ' ')},
    {"WWW", 3, "   "},
    {"<YNyn>", 1, " "},
    {"<123>", 1, " "},
    {"<12>", 1, " "},
    {"<123456789>< 1234567890>", 2, "  "},
    {"<1234567890>< 1234567890>", 2, "  "},
    {printer_codes_5, 15, "   \xB3   \xB3   \xB3   \xB3   "},
    {printer_codes_9, 27, "   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   "},
};

TEST(picture, program_pictures_have_their_positions_and_literals) {
    for (const shape_case& c : program_pictures) {
        SCOPED_TRACE(c.picture);
        auto layout = parse(c.picture);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->width(), c.width);
        EXPECT_EQ(layout->shown, c.shown);
    }
}

struct accept_case {
    std::string picture;
    // Zero-based index among the input positions; literals are not counted, so 12 in
    // printer_codes_5 is the first position of the fifth group.
    int position;
    std::string accepted;
    std::string rejected;
};

const std::string control_codes = "\x01\x1F\x7F";
// Code page 437's characters from 0x80: letters (\x82 e acute, \xE1 sharp s) and signs.
const std::string code_page_high = "\x80\x82\xB3\xE1\xFF";
const std::string not_printable = control_codes + code_page_high;

// What each position of the program's pictures takes, outside a form (no blank for free).
const accept_case program_positions[] = {
    {"*********", 0, printable() + code_page_high, control_codes},
    {"*********", 8, printable() + code_page_high, control_codes},
    {std::string(39, '*'), 38, printable() + code_page_high, control_codes},
    {"##", 0, digits, except(printable(), digits) + not_printable},
    {"####", 3, digits, " a-+."},
    {"%", 0, digits + " ", except(printable(), digits + " ")},
    {"%%%%%%%%%%%%", 11, digits + " ", "aZ-."},
    {"WWW", 0, letters + digits + "*?._-!\\", ";,=+<>|/[]\"\x01"},
    {"WWW", 2, "A*?", ";\""},
    {"<YNyn>", 0, "YNyn", except(printable(), "YNyn")},
    {"<123>", 0, "123", except(printable(), "123")},
    {"<12>", 0, "12", except(printable(), "12")},
    {"<123456789>< 1234567890>", 0, "123456789", except(printable(), "123456789")},
    {"<123456789>< 1234567890>", 1, digits + " ", except(printable(), digits + " ")},
    {"<1234567890>< 1234567890>", 0, digits, except(printable(), digits)},
    {"<1234567890>< 1234567890>", 1, digits + " ", except(printable(), digits + " ")},
    {printer_codes_5, 0, "012 ", except(printable(), "012 ")},
    {printer_codes_5, 1, digits + " ", except(printable(), digits + " ")},
    {printer_codes_5, 2, digits + " ", except(printable(), digits + " ")},
    {printer_codes_5, 12, "012 ", "3\xB3"},
    {printer_codes_5, 14, digits + " ", "a\xB3"},
    {printer_codes_9, 24, "012 ", "3"},
    {printer_codes_9, 26, digits + " ", "x"},
};

// ASSERT_* returns from the function it stands in, which must be void; here it ends this row and
// the caller goes on with the next. The position is compared with the width before it is used as
// an index, so too large a one fails the test instead of reading past the end.
void check_accepts(const accept_case& c, bool in_form) {
    SCOPED_TRACE(c.picture + " position " + std::to_string(c.position));
    auto layout = parse(c.picture);
    ASSERT_TRUE(layout.has_value());
    ASSERT_LT(c.position, layout->width());
    const kit::picture::position& pos = layout->positions[c.position];
    for (char ch : c.accepted) {
        EXPECT_TRUE(accepts(pos, std::uint8_t(ch), in_form)) << "'" << ch << "'";
    }
    for (char ch : c.rejected) {
        // A blank fits any position inside a form, so a row's rejected list, written for use
        // outside one, may name it and must be passed over here.
        if (in_form && ch == ' ') continue;
        EXPECT_FALSE(accepts(pos, std::uint8_t(ch), in_form)) << "code " << int(std::uint8_t(ch));
    }
}

TEST(picture, program_pictures_accept_their_characters_only) {
    for (const accept_case& c : program_positions)
        check_accepts(c, false);
}

TEST(picture, in_a_form_a_blank_fits_every_position_and_only_printables_can_be_typed) {
    for (const accept_case& c : program_positions) {
        check_accepts(c, true);
        auto layout = parse(c.picture);
        const kit::picture::position& pos = layout->positions[c.position];
        EXPECT_TRUE(accepts(pos, ' ', true)) << c.picture;
        for (char ch : control_codes)
            EXPECT_FALSE(accepts(pos, std::uint8_t(ch), true));
    }
    // Code page 437's characters from 0x80 are typed where any printable character fits.
    for (const char* picture : {"*", "?", "[abc]"}) {
        auto layout = parse(picture);
        for (char ch : code_page_high)
            EXPECT_TRUE(accepts(layout->positions[0], std::uint8_t(ch), true)) << picture;
    }
    // Nowhere else: not in a file name, which takes them outside a form.
    for (const char* picture : {"F", "W", "A", "X", "#"}) {
        auto layout = parse(picture);
        for (char ch : code_page_high)
            EXPECT_FALSE(accepts(layout->positions[0], std::uint8_t(ch), true)) << picture;
    }
    // The same code in the two modes: F takes 0x82 outside a form and refuses it inside one in the
    // loop above. The layout is a temporary that lives until the end of this statement, long
    // enough for the reference to its position.
    EXPECT_TRUE(accepts(parse("F")->positions[0], 0x82, false));
    auto anything = parse("?");
    EXPECT_TRUE(accepts(anything->positions[0], 0x01, false));
    EXPECT_FALSE(accepts(anything->positions[0], 0x01, true));
}

// Every picture character of the language, one position each.
const accept_case picture_characters[] = {
    {"*", 0, printable() + code_page_high, control_codes},
    {"#", 0, digits, " a+-./"},
    {"%", 0, digits + " ", "a+-."},
    {"9", 0, digits + "+-.", " a/,"},
    {"A", 0, letters + " ", digits + "-.'"},
    {"L", 0, letters + " ", digits + "-"},
    {"U", 0, letters + " ", digits + "-"},
    {"M", 0, letters + " ", digits + "-"},
    {"D", 0, digits + "-/", " a.+"},
    {"?", 0, printable() + "\x01\xB3\xFF", std::string()},
    {"F", 0, letters + digits + " .-_!~\\", "*?;,=+<>|/[]\""},
    {"W", 0, letters + digits + "*?.\\", ";,=+<>|/[]\""},
    {"H", 0, digits + "abcdefABCDEF", "gG -x"},
    {"P", 0, letters + digits + " ", "-.*"},
    {"X", 0, letters + digits + " ", "-.*"},
    {"T", 0, digits + " ()-", "a+./"},
    {"Y", 0, "YNyn", " x1" + except(letters, "YNyn")},
    {"[abc]", 0, except(printable(), "abc") + "\xB3", "abc"},
    {"<a-c>", 0, "a-c", "b "},
};

// Rows run outside a form. Many rejected lists are samples close to the accepted ones: 9 takes + -
// . and refuses /, while D takes - and / and refuses + and the point. The ? row rejects nothing,
// so the second loop of check_accepts does no work for it. In <a-c> the hyphen is a member of the
// set, not a range, so b is refused.
TEST(picture, every_picture_character_accepts_what_it_should) {
    for (const accept_case& c : picture_characters)
        check_accepts(c, false);
}

TEST(picture, quotes_blanks_and_the_decimal_point) {
    auto layout = parse("'(' ### \") \" ###.##");
    ASSERT_TRUE(layout.has_value());
    // Blanks outside quotes take no column, while the one inside ") " does. The columns run: ( at
    // 0, ### at 1-3, ) and its blank at 4-5, ### at 6-8, the point at 9, ## at 10-11.
    EXPECT_EQ(layout->width(), 8);
    EXPECT_EQ(layout->shown, "(   )    .  ");
    EXPECT_EQ(layout->positions[0].column, 1);
    EXPECT_EQ(layout->positions[3].column, 6);
    EXPECT_EQ(layout->positions[6].column, 10);
    // A quote of the other kind inside a literal is part of it.
    auto mixed = parse("'\"'#\"'\"");
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(mixed->shown, "\" '");
}

// Covers unknown characters, quotes and brackets left open, empty sets, closing brackets with no
// opening one and a second decimal point; parse answers each with no value.
TEST(picture, refuses_what_is_no_picture) {
    const char* refused[] = {
        "a",  "#a#",   "##z", "'abc", "\"abc", "<12", "[12", "<>",
        "[]", "##.#.", "\t#", "#>",   "]",     "{#}", "0",   "x*",
    };
    for (const char* picture : refused) {
        EXPECT_FALSE(parse(picture).has_value()) << picture;
    }
}

TEST(picture, empty_and_literal_only_pictures_have_no_positions) {
    EXPECT_EQ(parse("")->width(), 0);
    EXPECT_EQ(parse("   ")->width(), 0);
    EXPECT_EQ(parse("'abc'")->width(), 0);
}

// The last argument matters to M: with true q becomes Q, with false both q and Q stay as they are.
// L lowers and U raises a letter even with false, A leaves q alone even with true, and a blank
// passes through U unchanged.
TEST(picture, conversions_of_l_u_and_m) {
    auto layout = parse("LUMA");
    const auto& p = layout->positions;
    EXPECT_EQ(kit::picture::convert(p[0], 'Q', false), 'q');
    EXPECT_EQ(kit::picture::convert(p[0], 'q', true), 'q');
    EXPECT_EQ(kit::picture::convert(p[1], 'q', false), 'Q');
    EXPECT_EQ(kit::picture::convert(p[2], 'q', true), 'Q');
    EXPECT_EQ(kit::picture::convert(p[2], 'q', false), 'q');
    EXPECT_EQ(kit::picture::convert(p[2], 'Q', false), 'Q');
    EXPECT_EQ(kit::picture::convert(p[3], 'q', true), 'q');
    EXPECT_EQ(kit::picture::convert(p[1], ' ', true), ' ');
}

// P and X take the same characters in the table above; what sets them apart is the display, where
// k at P shows as a blank.
TEST(picture, password_positions_show_a_blank) {
    auto layout = parse("PX");
    EXPECT_EQ(kit::picture::shown_char(layout->positions[0], 'k'), ' ');
    EXPECT_EQ(kit::picture::shown_char(layout->positions[1], 'k'), 'k');
}

}  // namespace
