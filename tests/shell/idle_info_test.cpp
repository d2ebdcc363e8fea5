// What each idle pass writes into the info window: date, time, counters and the position bar.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/harness.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "shell/idle_work.h"
#include "shell/main_screen.h"
#include "shell/program_state.h"
#include "shell/start_up.h"

namespace {

// Rows and columns of the whole 80-column screen, counted from 0. The bar takes the 34 cells from
// column 41 to column 74.
constexpr int bar_row = 10, bar_col = 41, value_col = 59;
constexpr char shade = char(0xB1), marker = char(0xDB);

class idle_info : public testing::Test {
  protected:
    harness::workspace ws;
    // A failed ASSERT_TRUE in SetUp makes gtest skip the test body, so no test goes on to read a
    // screen that was not built.
    void SetUp() override {
        ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
        shell::build_main_screen();
    }
};

struct position_case {
    std::int32_t label_count, current_label;
    int marker_cell;  // -1: no marker
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// position_case; without it a failing case would be printed as raw bytes.
void PrintTo(const position_case& c, std::ostream* out) {
    *out << "label " << c.current_label << " of " << c.label_count;
}

class position_bar : public idle_info, public testing::WithParamInterface<position_case> {};

TEST_P(position_bar, marks_the_current_label) {
    const position_case& c = GetParam();
    shell::state().database.label_count = c.label_count;
    shell::state().database.current_label = c.current_label;
    shell::idle_work();
    std::string expected(34, shade);
    if (c.marker_cell >= 0) expected[c.marker_cell] = marker;
    EXPECT_EQ(ws.text(bar_row, bar_col, 34), expected);
    EXPECT_EQ(ws.attr(bar_row, bar_col + 33), 0x07);
    EXPECT_EQ(ws.text(bar_row, bar_col + 34, 1), " ");  // the bar ends there
}

// The expected cells equal (current_label - 1) * 34 / label_count, rounded down: label 5 of 10
// gives 136 / 10, cell 13, and label 5000 of 5000 gives cell 33, the last one. With no labels
// there is nothing to divide by, and no marker is expected.
INSTANTIATE_TEST_SUITE_P(edge_cases, position_bar,
                         testing::Values(position_case{0, 0, -1}, position_case{10, 5, 13},
                                         position_case{10, 10, 30}, position_case{10, 1, 0},
                                         position_case{1, 1, 0}, position_case{5000, 5000, 33},
                                         position_case{3, 2, 11}));

TEST_F(idle_info, marker_moves_when_the_current_label_changes) {
    shell::state().database.label_count = 10;
    shell::state().database.current_label = 10;
    shell::idle_work();
    shell::state().database.current_label = 1;
    shell::idle_work();
    // The first pass puts the marker in cell 30 and the second in cell 0. Comparing the full 34
    // cells shows that cell 30 has gone back to the shade.
    EXPECT_EQ(ws.text(bar_row, bar_col, 34), marker + std::string(33, shade));
}

TEST_F(idle_info, date_in_format_zero_and_time_in_format_one) {
    ws.clock.set({2027, 3, 5, 9, 7, 3, 50});
    shell::idle_work();
    EXPECT_EQ(ws.text(2, value_col, 17), "March 5, 2027" + std::string(4, ' '));
    EXPECT_EQ(ws.text(3, value_col, 8), "09:07:03");
    EXPECT_EQ(ws.attr(2, value_col), 0x3E);
    EXPECT_EQ(ws.attr(3, value_col + 7), 0x3E);
    ws.clock.set({2027, 3, 5, 23, 59, 59, 0});
    shell::idle_work();
    EXPECT_EQ(ws.text(3, value_col, 8), "23:59:59");
}

// A shorter date after a longer one (at the turn of a month) leaves nothing of the longer
// one behind.
TEST_F(idle_info, shorter_date_replaces_the_longer_one_whole) {
    ws.clock.set({2027, 3, 31, 23, 59, 59, 0});
    shell::idle_work();
    EXPECT_EQ(ws.text(2, value_col, 17), "March 31, 2027   ");
    ws.clock.set({2027, 4, 1, 0, 0, 0, 0});
    shell::idle_work();
    EXPECT_EQ(ws.text(2, value_col, 17), "April 1, 2027    ");
    EXPECT_EQ(ws.text(3, value_col, 8), "00:00:00");
}

TEST_F(idle_info, counters_with_their_trailing_blanks) {
    shell::state().database.label_count = 1234;
    shell::state().database.marked_count = 5000;
    shell::idle_work();
    EXPECT_EQ(ws.text(5, value_col, 10), "1234      ");
    EXPECT_EQ(ws.text(6, value_col, 7), "5000   ");
    // The value colour 0x3E covers the four digits and five blanks, cells 0 to 8, and cell 9 keeps
    // the window's 0x30. The marked count has two blanks after its digits, so its colour ends at
    // cell 5.
    EXPECT_EQ(ws.attr(5, value_col + 8), 0x3E);
    EXPECT_EQ(ws.attr(5, value_col + 9), 0x30);
    EXPECT_EQ(ws.attr(6, value_col + 5), 0x3E);
    EXPECT_EQ(ws.attr(6, value_col + 6), 0x30);
    // A shorter number leaves no digit of the longer one behind.
    shell::state().database.label_count = 9;
    // Going from 5000 to 0, two blanks after the new digit would reach cell 2, so the old digit in
    // cell 3 has to be cleared as well.
    shell::state().database.marked_count = 0;
    shell::idle_work();
    EXPECT_EQ(ws.text(5, value_col, 10), "9         ");
    EXPECT_EQ(ws.text(6, value_col, 7), "0      ");
}

// A pass in which nothing it shows has changed leaves the screen as it is; what something
// else wrote over a value is put right at the next pass, though the value is the same.
TEST_F(idle_info, a_pass_with_nothing_changed_writes_nothing) {
    ws.clock.set({2027, 3, 5, 9, 7, 3, 50});
    shell::state().database.label_count = 10;
    shell::state().database.current_label = 3;
    shell::idle_work();
    const std::uint64_t changes = kit::screen_change_count();
    ws.clock.set({2027, 3, 5, 9, 7, 3, 90});  // the same second
    shell::idle_work();
    shell::idle_step();
    EXPECT_EQ(kit::screen_change_count(), changes);

    // Window row 1, column 19 is screen row 3, column 59, as the inside of the window begins at
    // row 2, column 40. The "xx" covers the hour while the clock stands still, so a pass that
    // merely compared the time with the last one shown would not repair it.
    kit::window_print_to(shell::state().main_screen.info_window, 1, 19, 0x3E, "xx");
    shell::idle_work();
    EXPECT_EQ(ws.text(3, value_col, 8), "09:07:03");
    struct change_case {
        const char* what;
        std::function<void()> change;
        int row, col, length;
        std::string shown;
    };
    // The cases share one state and run in this order. The label count has to be 20 before the
    // current label is: 19 * 34 / 20 rounds down to 32, the cell the last case looks at.
    const change_case changes_shown[] = {
        {"second",
         [&] {
             ws.clock.set({2027, 3, 5, 9, 7, 4, 0});
         },
         3, value_col, 8, "09:07:04"},
        {"marked count", [] { shell::state().database.marked_count = 7; }, 6, value_col, 7,
         "7      "},
        {"label count", [] { shell::state().database.label_count = 20; }, 5, value_col, 10,
         "20        "},
        {"current label", [] { shell::state().database.current_label = 20; }, bar_row, bar_col + 32,
         1, std::string(1, marker)},
    };
    for (const change_case& c : changes_shown) {
        c.change();
        shell::idle_work();
        EXPECT_EQ(ws.text(c.row, c.col, c.length), c.shown) << c.what;
    }
}

// The flag is read after idle_step has returned, so this checks that recording is on again; the
// time on the screen shows that the pass did its work.
TEST_F(idle_info, idle_step_holds_recording_off_only_while_it_runs) {
    shell::state().macros.macro_recording = 1;
    ws.clock.set({2027, 1, 2, 3, 4, 5, 0});
    shell::idle_step();
    EXPECT_EQ(shell::state().macros.macro_recording, 1);
    EXPECT_EQ(ws.text(3, value_col, 8), "03:04:05");
}

TEST_F(idle_info, busy_only_while_a_job_waits_or_a_macro_plays) {
    EXPECT_FALSE(shell::work_in_progress());
    shell::state().printing.spool_ready = 1;
    EXPECT_TRUE(shell::work_in_progress());
    // Cleared first, so that the next check rests on macro_playing alone.
    shell::state().printing.spool_ready = 0;
    shell::state().macros.macro_playing = 1;
    EXPECT_TRUE(shell::work_in_progress());
}

}  // namespace
