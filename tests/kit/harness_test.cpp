// The headless driver itself: it hands control back only when the program waits with nothing
// left to read, unwinds a program the test is done with, and turns the program's and the
// test's own mistakes into failures instead of crashes.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"

namespace {

using harness::key_for;
using harness::session;

TEST(harness, settles_only_when_every_queued_key_has_been_read) {
    std::vector<kit::key_code> got;
    session s([&] {
        for (;;)
            got.push_back(kit::get_key());
        return 0;
    });
    EXPECT_TRUE(got.empty());
    s.type("abc");
    EXPECT_EQ(got.size(), 3u);
    s.queue(key_for('d'));
    s.queue(key_for('e'));
    EXPECT_EQ(got.size(), 3u);  // queued keys wait for settle()
    s.settle();
    EXPECT_EQ(got.size(), 5u);
    EXPECT_FALSE(s.finished());
}

TEST(harness, ending_the_run_unwinds_a_program_still_waiting) {
    struct guard {
        bool& unwound;
        ~guard() { unwound = true; }
    };
    bool unwound = false;
    {
        session s([&] {
            guard g{unwound};
            kit::get_key();
            return 0;
        });
        EXPECT_FALSE(unwound);
    }
    EXPECT_TRUE(unwound);
}

TEST(harness, a_program_that_throws_fails_the_test_and_ends_its_run) {
    std::unique_ptr<session> s;
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        s = std::make_unique<session>([]() -> int { throw std::runtime_error("disk gone"); }),
        "disk gone");
    EXPECT_TRUE(s->finished());
    EXPECT_EQ(s->exit_code(), -1);
}

TEST(harness, asking_for_a_cell_off_the_screen_fails_instead_of_reading_past_the_frame) {
    session s([] {
        kit::get_key();
        return 0;
    });
    EXPECT_NONFATAL_FAILURE(s.cell(25, 0), "off the screen");
    EXPECT_NONFATAL_FAILURE(s.text(3, -2, 4), "off the screen");
    EXPECT_NONFATAL_FAILURE(s.rect_has_attr(24, 79, 25, 79, 0x07), "off the screen");
}

}  // namespace
