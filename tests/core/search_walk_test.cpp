// The search walk on its own: which label the next or previous match is, and which labels the
// mark commands mark, over a label file and without a session.
#include "core/search_walk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core_scratch.h"
#include "database/label_samples.h"

namespace {

using database_test::record_bytes;
using database_test::sample_label;

// Key 1 of label n is "K<n>"; line 1 "Name <n>". Labels 3, 5 and 8 also have "SMITH" as key 2,
// labels 5 and 9 "High St" as line 2.
core::label_record walk_label(int n) {
    core::label_record label = sample_label(n);
    if (n == 3 || n == 5 || n == 8) std::strcpy(label.keys[1], "SMITH");
    if (n == 5 || n == 9) std::strcpy(label.lines[1], "High St");
    return label;
}

constexpr int labels = 10;

core::search_criteria criteria_of(const char* key2, const char* line2, int type) {
    core::search_criteria criteria;
    std::strcpy(criteria.key_criteria[1], key2);
    std::strcpy(criteria.line_criteria[1], line2);
    criteria.search_type = type;
    return criteria;
}

class search_walk : public core_test::scratch_directory {
  protected:
    void SetUp() override {
        scratch_directory::SetUp();
        std::string bytes;
        for (int n = 1; n <= labels; ++n)
            bytes += record_bytes(walk_label(n));
        write("labdb0.ldb", bytes);
    }
    core::label_file file{"labdb0.ldb"};
};

struct step_case {
    const char* key2;
    const char* line2;
    int type;
    std::int32_t from;
    int direction;
    std::optional<std::int32_t> match;
};

const step_case step_cases[] = {
    {"smi", "", core::search_and, 0, +1, 3},             // from before the first label
    {"smi", "", core::search_and, 3, +1, 5},             // the label it starts on is skipped
    {"smi", "", core::search_and, 8, +1, std::nullopt},  // no wrap-around at the end
    {"smi", "", core::search_and, 8, -1, 5},             // backwards
    {"smi", "", core::search_and, 3, -1, std::nullopt},  // nor at the start
    {"smi", "high", core::search_and, 0, +1, 5},         // AND: both criteria
    {"smi", "high", core::search_and, 5, +1, std::nullopt},
    {"smi", "high", core::search_or, 5, +1, 8},  // OR: either
    {"smi", "high", core::search_or, 8, +1, 9},
    {"", "", core::search_and, 4, +1, 5},                  // AND with no criteria: every label
    {"", "", core::search_or, 0, +1, std::nullopt},        // OR with no criteria: none
    {"JONES", "", core::search_and, 0, +1, std::nullopt},  // nothing matches
    {"smi", "", core::search_and, labels, +1, std::nullopt},
    {"smi", "", core::search_and, labels + 1, -1, 8},
};

TEST_F(search_walk, the_next_and_previous_match_numbers) {
    for (const step_case& c : step_cases) {
        SCOPED_TRACE(std::string(c.key2) + "/" + c.line2 + " type " + std::to_string(c.type) +
                     " from " + std::to_string(c.from) + " dir " + std::to_string(c.direction));
        core::label_scan scan(file);
        const core::search_criteria criteria = criteria_of(c.key2, c.line2, c.type);
        EXPECT_EQ(core::next_match({scan, criteria, labels}, c.from, c.direction), c.match);
    }
}

TEST_F(search_walk, each_label_looked_at_calls_between_labels_once) {
    core::label_scan scan(file);
    const core::search_criteria criteria = criteria_of("smi", "", core::search_and);
    int calls = 0;
    const core::search_walk walk{scan, criteria, labels, [&calls] { ++calls; }};
    EXPECT_EQ(core::next_match(walk, 0, +1), 3);
    EXPECT_EQ(calls, 3);
    calls = 0;
    EXPECT_EQ(core::next_match(walk, 8, +1), std::nullopt);
    EXPECT_EQ(calls, 2);
    calls = 0;
    core::labels_to_mark(walk, true);
    EXPECT_EQ(calls, labels);
}

TEST_F(search_walk, the_labels_to_mark_matching_and_not_matching) {
    struct mark_case {
        const char* key2;
        const char* line2;
        int type;
        std::vector<std::int32_t> matching;
        std::vector<std::int32_t> not_matching;
    };
    const mark_case cases[] = {
        {"smi", "", core::search_and, {3, 5, 8}, {1, 2, 4, 6, 7, 9, 10}},
        {"smi", "high", core::search_and, {5}, {1, 2, 3, 4, 6, 7, 8, 9, 10}},
        {"smi", "high", core::search_or, {3, 5, 8, 9}, {1, 2, 4, 6, 7, 10}},
        {"", "", core::search_or, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const mark_case& c : cases) {
        SCOPED_TRACE(std::string(c.key2) + "/" + c.line2 + " type " + std::to_string(c.type));
        core::label_scan scan(file);
        const core::search_criteria criteria = criteria_of(c.key2, c.line2, c.type);
        EXPECT_EQ(core::labels_to_mark({scan, criteria, labels}, true), c.matching);
        EXPECT_EQ(core::labels_to_mark({scan, criteria, labels}, false), c.not_matching);
    }
}

// A label the file no longer holds is neither a match nor a label that does not match.
TEST_F(search_walk, a_label_that_cannot_be_read_is_never_marked_nor_found) {
    std::string bytes;
    for (int n = 1; n <= 4; ++n)
        bytes += record_bytes(walk_label(n));
    write("labdb0.ldb", bytes);  // labels 5-10 are gone behind the walk's back
    core::label_scan scan(file);
    const core::search_criteria criteria = criteria_of("", "", core::search_and);
    EXPECT_EQ(core::next_match({scan, criteria, labels}, 4, +1), std::nullopt);
    EXPECT_EQ(core::labels_to_mark({scan, criteria, labels}, true),
              (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(core::labels_to_mark({scan, criteria, labels}, false), std::vector<std::int32_t>{});
}

}  // namespace
