// The matching rule on its own: criteria against one label, with AND and with OR.
#include "core/search_matching.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using core::label_record;
using core::search_criteria;

// Takes the width from the array itself. Clearing first and copying at most width - 1 bytes leaves
// a NUL at the end, and longer text is cut without notice.
template <std::size_t width>
void put(char (&field)[width], const std::string& text) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

// One criterion or label field: key 1-4 (is_key) or line 1-6.
struct field_text {
    bool is_key;
    // Counts from 1 as on the form, so the helpers subtract 1 to get the index; nothing checks the
    // range, so a table entry must stay within it.
    int number;
    std::string text;
};

// Stand for is_key in the tables, so that {key, 1, "smi"} reads as key 1 holding "smi".
constexpr bool key = true;
constexpr bool line = false;

// Fields not listed stay as a new search_criteria has them; the cases with few or no criteria
// count on those being empty.
search_criteria make_criteria(const std::vector<field_text>& fields, int type) {
    search_criteria criteria;
    for (const auto& f : fields) {
        if (f.is_key)
            put(criteria.key_criteria[f.number - 1], f.text);
        else
            put(criteria.line_criteria[f.number - 1], f.text);
    }
    criteria.search_type = type;
    return criteria;
}

label_record make_label(const std::vector<field_text>& fields) {
    label_record label;
    for (const auto& f : fields) {
        if (f.is_key)
            put(label.keys[f.number - 1], f.text);
        else
            put(label.lines[f.number - 1], f.text);
    }
    return label;
}

// One row gives both answers, since the same criteria and label are tried with AND and then with
// OR.
struct match_case {
    const char* name;
    std::vector<field_text> criteria;
    std::vector<field_text> label;
    bool matches_with_and;
    bool matches_with_or;
};

// A criterion matches when its text occurs anywhere in the field of the same number, letter case
// aside: "smi" is found in "Blacksmith", but not when only key 2 has it. Empty criteria are left
// out of the count, so with none filled in AND accepts every label and OR accepts none. In
// TwoCriteriaKeyOnly "A" is in "Ann" but "B" is not in "xyz": AND says no, OR says yes.
const std::vector<match_case> match_cases = {
    {"SmiInKey1Upper", {{key, 1, "smi"}}, {{key, 1, "SMITH"}}, true, true},
    {"SmiInKey1Mixed", {{key, 1, "smi"}}, {{key, 1, "Blacksmith"}}, true, true},
    {"SmiOnlyInKey2", {{key, 1, "smi"}}, {{key, 1, "JONES"}, {key, 2, "SMITH"}}, false, false},
    {"SmiOnlyInLine1", {{key, 1, "smi"}}, {{line, 1, "SMITH"}}, false, false},
    {"TenCharacterKeyCriterion", {{key, 1, "ABCDEFGHIJ"}}, {{key, 1, "ABCDEFGHI"}}, false, false},
    {"BlankStAtLineEnd", {{line, 2, " St"}}, {{line, 2, "12 High St"}}, true, true},
    {"BlankStNotAtLineStart", {{line, 2, " St"}}, {{line, 2, "Station Road"}}, false, false},
    // Fields are taken up to their NUL, the blanks a form padded them with included.
    {"TrailingBlanksOfFieldCount", {{key, 1, "H  "}}, {{key, 1, "SMITH    "}}, true, true},
    {"AllEmptyEmptyLabel", {}, {}, true, false},
    {"AllEmptyFullLabel", {}, {{key, 1, "SMITH"}, {line, 1, "1 High St"}}, true, false},
    {"TwoCriteriaBoth",
     {{key, 1, "A"}, {line, 3, "B"}},
     {{key, 1, "xax"}, {line, 3, "Bob"}},
     true,
     true},
    {"TwoCriteriaKeyOnly",
     {{key, 1, "A"}, {line, 3, "B"}},
     {{key, 1, "Ann"}, {line, 3, "xyz"}},
     false,
     true},
    {"TwoCriteriaLineOnly",
     {{key, 1, "A"}, {line, 3, "B"}},
     {{key, 1, "Zed"}, {line, 3, "b"}},
     false,
     true},
    {"TwoCriteriaNeither",
     {{key, 1, "A"}, {line, 3, "B"}},
     {{key, 1, "Zed"}, {line, 3, "xyz"}},
     false,
     false},
    // Only a-z and A-Z fold: '[' and '{' differ by the case bit, as do CP437's u-umlauts.
    {"BracketIsNotBrace", {{line, 1, "["}}, {{line, 1, "{"}}, false, false},
    {"AtIsNotBacktick", {{line, 1, "@"}}, {{line, 1, "`"}}, false, false},
    {"UmlautsDoNotFold", {{line, 1, "\x81"}}, {{line, 1, "\x9A"}}, false, false},
    {"SameUmlautMatches", {{line, 1, "M\x81n"}}, {{line, 1, "M\x81nchen"}}, true, true},
};

// Holds no state of its own; it only hands each row of the table to the test.
class label_matching : public testing::TestWithParam<match_case> {};

// The same answers for the label in memory and for its record in the label file.
TEST_P(label_matching, and_and_or) {
    const auto& c = GetParam();
    const label_record label = make_label(c.label);
    core::label_bytes record{};
    // The record is made from the same label, so a difference between the two checks below lies in
    // the encoding or in one of the two overloads.
    core::encode_label(label, record);
    for (int type : {core::search_and, core::search_or}) {
        const bool expected = type == core::search_and ? c.matches_with_and : c.matches_with_or;
        EXPECT_EQ(core::label_matches(label, make_criteria(c.criteria, type)), expected) << type;
        EXPECT_EQ(core::label_matches(record, make_criteria(c.criteria, type)), expected) << type;
    }
}

// The row's name becomes part of the test's name, so GoogleTest needs it unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(cases, label_matching, testing::ValuesIn(match_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(criterion_matches, empty_criterion_counts_as_blank_and_answers_0) {
    // The calls add to this counter and do not reset it: the two empty criteria bring it to 2 and
    // the two filled ones leave it there.
    int blanks = 0;
    EXPECT_EQ(core::criterion_matches("", "anything", blanks), 0);
    // An empty text would be found in any field, so the 0 shows that an empty criterion is counted
    // apart instead of being searched for.
    EXPECT_EQ(core::criterion_matches("", "", blanks), 0);
    EXPECT_EQ(core::criterion_matches("th", "anything", blanks), 1);
    EXPECT_EQ(core::criterion_matches("x", "anything", blanks), 0);
    EXPECT_EQ(blanks, 2);
}

TEST(label_matches, field_without_terminator_is_read_only_to_its_width) {
    label_record label;
    // Fills the whole width directly, which put() could not do because it keeps the last byte for
    // the NUL.
    std::memset(label.keys[0], 'Z', core::key_width);  // no NUL, as in a damaged file
    std::memset(label.keys[1], 'Y', core::key_width);
    // Read past its width, key 1 would run on into key 2 and hold "ZY".
    EXPECT_FALSE(core::label_matches(label, make_criteria({{key, 1, "ZY"}}, core::search_and)));
    // All ten characters count here because the label was filled in memory; one that came through
    // decode_label would end after nine.
    EXPECT_TRUE(
        core::label_matches(label, make_criteria({{key, 1, "ZZZZZZZZZZ"}}, core::search_and)));
}

// A record read from a damaged file, its key 1 without a terminator, matches as the label
// read from it would: key 1 is its first nine characters.
TEST(label_matches, a_record_matches_as_the_label_read_from_it) {
    core::label_bytes record{};
    // Key 1 is at the start of the record and key 2 follows it with no gap, so a read past the
    // first would run into the Ys.
    std::memset(record.data(), 'Z', core::key_width);
    std::memset(record.data() + core::key_width, 'Y', core::key_width);
    label_record read{};
    core::decode_label(record, read);
    // In turn: what key 1 holds, one character too many, a run across the border of the two keys,
    // and text that only key 2 has.
    for (const char* criterion : {"ZZZZZZZZZ", "ZZZZZZZZZZ", "ZY", "YYYYYYYYY"}) {
        const search_criteria criteria = make_criteria({{key, 1, criterion}}, core::search_and);
        EXPECT_EQ(core::label_matches(record, criteria), core::label_matches(read, criteria))
            << criterion;
    }
    // The loop only compares the two overloads with each other and would pass if both always said
    // no, so one yes is checked outright.
    EXPECT_TRUE(core::label_matches(record, make_criteria({{key, 1, "ZZZZZZZZZ"}}, 0)));
}

TEST(trim_criteria, removes_trailing_blanks_only) {
    // The first and last field of each kind. Untrimmed, "smi" with its padding would not be found
    // in "SMITH", and a field of blanks would be searched for as text instead of counting as
    // empty.
    search_criteria criteria = make_criteria({{key, 1, "smi       "},
                                              {key, 4, "          "},
                                              {line, 1, " St                      "},
                                              {line, 6, "                          "}},
                                             core::search_or);
    core::trim_criteria(criteria);
    EXPECT_STREQ(criteria.key_criteria[0], "smi");
    EXPECT_STREQ(criteria.key_criteria[3], "");
    // The leading blank must stay: it is what lets " St" find "12 High St" and pass over "Station
    // Road".
    EXPECT_STREQ(criteria.line_criteria[0], " St");
    EXPECT_STREQ(criteria.line_criteria[5], "");
    EXPECT_EQ(criteria.search_type, core::search_or);
}

}  // namespace
