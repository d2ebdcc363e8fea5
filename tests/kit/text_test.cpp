/*
 * Checks operations on C strings held in a buffer: blanks moved or cut, pieces removed or
 * replaced, and a search. The operations edit the buffer in place; delete_all and replace_all
 * return it when they changed something and nullptr when they found nothing to change.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/text.h"

namespace {

// String literals cannot be edited, so the input is copied first; with its terminating null it
// must fit in 64 bytes.
std::string run(void (*operation)(char*), const char* input) {
    char buffer[64];
    std::strcpy(buffer, input);
    operation(buffer);
    return buffer;
}

TEST(text, justify_and_trim_move_or_remove_blanks) {
    struct text_case {
        void (*operation)(char*);
        const char* input;
        const char* expected;
    };
    const text_case cases[] = {
        {kit::left_justify, "  ab ", "ab   "}, {kit::left_justify, "ab", "ab"},
        {kit::left_justify, "   ", "   "},     {kit::right_justify, " ab  ", "   ab"},
        {kit::right_justify, "", ""},          {kit::trim_left, "\t\r\n ab c ", "ab c "},
        {kit::trim_left, "   ", ""},           {kit::trim_right, " ab c\v\f ", " ab c"},
        {kit::trim_right, "  ", ""},
    };
    for (const text_case& c : cases)
        EXPECT_EQ(run(c.operation, c.input), c.expected) << c.input;
}

TEST(text, delete_all_removes_exact_case_only) {
    char buffer[32] = "a--b--C--";
    EXPECT_EQ(kit::delete_all("--", buffer), buffer);
    EXPECT_STREQ(buffer, "abC");
    EXPECT_EQ(kit::delete_all("c", buffer), nullptr);
    EXPECT_EQ(kit::delete_all("", buffer), nullptr);
}

TEST(text, find_nocase_ignores_case) {
    // Counted from 0, the S of SMITH stands at index 5.
    EXPECT_EQ(kit::find_nocase("smi", "BlackSMITH"), 5);
    EXPECT_EQ(kit::find_nocase("x", "abc"), -1);
    EXPECT_EQ(kit::find_nocase("", "abc"), -1);
}

TEST(text, replace_all_ignores_case_and_never_overruns_the_buffer) {
    char buffer[16] = "Date: @d, @D";
    EXPECT_EQ(kit::replace_all(buffer, sizeof buffer, "@d", "1"), buffer);
    EXPECT_STREQ(buffer, "Date: 1, 1");
    EXPECT_EQ(kit::replace_all(buffer, sizeof buffer, "@x", "1"), nullptr);
    // A replacement that repeats the old text does not loop.
    char echo[16] = "aa";
    kit::replace_all(echo, sizeof echo, "a", "aa");
    EXPECT_STREQ(echo, "aaaa");
    // Replacements that would not fit are left out.
    char tight[9] = "x x x";
    // The array holds 8 characters and the null. Replacing the first x makes "long x x", exactly
    // 8; a second replacement would need 11, so it is not made.
    kit::replace_all(tight, sizeof tight, "x", "long");
    EXPECT_LT(std::strlen(tight), sizeof tight);
    EXPECT_STREQ(tight, "long x x");
}

}  // namespace
