/*
 * Checks that setting, clearing and querying marks keep marked_count equal to the number of
 * distinct labels marked. The marks live in the shared program state, so the fixture resets it
 * before each test.
 */
#include "database/label_marks.h"

#include <gtest/gtest.h>

#include "shell/program_state.h"

namespace {

class label_marks : public ::testing::Test {
  protected:
    void SetUp() override { shell::reset_state(); }
};

TEST_F(label_marks, marking_keeps_the_count_of_marks_set) {
    database::set_label_mark(4, true);
    database::set_label_mark(4, true);
    database::set_label_mark(9, true);
    EXPECT_EQ(shell::state().database.marked_count, 2);
    // Repeats must not move the count: marking 4, 4 and 9 gave 2, and clearing 4 twice gives 1,
    // not 0.
    database::set_label_mark(4, false);
    database::set_label_mark(4, false);
    EXPECT_EQ(shell::state().database.marked_count, 1);
    EXPECT_FALSE(database::label_marked(4));
    EXPECT_TRUE(database::label_marked(9));
}

TEST_F(label_marks, labels_beyond_5000_are_marked_like_any_other) {
    for (int n : {5000, 5001, 6000, 100000}) {
        EXPECT_FALSE(database::label_marked(n)) << n;
        database::set_label_mark(n, true);
        EXPECT_TRUE(database::label_marked(n)) << n;
    }
    EXPECT_EQ(shell::state().database.marked_count, 4);
    // The neighbours of 100000 show that marking a high number does not mark a range.
    EXPECT_FALSE(database::label_marked(99999));
    EXPECT_FALSE(database::label_marked(100001));
    database::clear_marks();
    EXPECT_EQ(shell::state().database.marked_count, 0);
    EXPECT_FALSE(database::label_marked(100000));
}

TEST_F(label_marks, numbers_below_1_are_never_marked) {
    database::set_label_mark(0, true);
    database::set_label_mark(-7, true);
    EXPECT_FALSE(database::label_marked(0));
    EXPECT_FALSE(database::label_marked(-7));
    EXPECT_EQ(shell::state().database.marked_count, 0);
    // Looks at the storage directly, since label_marked(0) could return false even with a mark
    // stored there.
    EXPECT_EQ(shell::state().database.marks[0], 0);
}

}  // namespace
