/*
 * Checks how the kit's key waits choose between stuffed keys, the keyboard buffer and the mouse,
 * and what they run on the way: bound handlers, the hot key lookup, the idle hook and the busy
 * check. A small program runs in a harness session, waits and writes what it got into local
 * variables, which are declared before the session so that they outlive it. The test feeds keys or
 * mouse reports and compares. A session that has finished means the wait ended; one that has not
 * is still waiting. The later tests cover wait_key, wait_key_from and error_box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "window_records.h"

namespace {

using harness::key_for;
using harness::session;
using kit_test::single_window;
namespace keys = kit::keys;

TEST(get_key, pending_queue_comes_before_typed_keys) {
    std::vector<kit::key_code> got;
    session s([&] {
        kit::stuff_key(keys::down);
        kit::stuff_key(keys::up);
        // Two reads empty the queue in the order it was stuffed, and the third has to wait for the
        // keyboard. The code it gets, 0x2D78, carries the character 'x' in its low byte.
        for (int i = 0; i < 3; ++i)
            got.push_back(kit::get_key());
        return 0;
    });
    s.press(key_for('x'));
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(got, (std::vector<kit::key_code>{keys::down, keys::up, 0x2D78}));
}

TEST(get_key, stuffed_keys_come_before_keys_already_typed_ahead) {
    std::vector<kit::key_code> got;
    session s([&] {
        got.push_back(kit::get_key());
        // 'b' and 'c' wait in the keyboard buffer now; a handler stuffs a key as well.
        kit::set_on_key(
            key_for('b'), [] { kit::stuff_key(keys::escape); }, 0);
        kit::stuff_key(keys::down);
        // The first of these reads gives the stuffed Down. The next takes 'b', whose handler
        // consumes it and stuffs Escape, and that comes out ahead of the waiting 'c'.
        for (int i = 0; i < 3; ++i)
            got.push_back(kit::get_key());
        return 0;
    });
    s.queue(key_for('a'));
    s.queue(key_for('b'));
    s.queue(key_for('c'));
    s.settle();
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(got, (std::vector<kit::key_code>{0x1E61, keys::down, keys::escape, 0x2E63}));
}

TEST(get_key, bound_key_runs_its_handler_and_is_consumed_or_passed_through) {
    std::vector<kit::key_code> got;
    int consumed_runs = 0, passed_runs = 0;
    session s([&] {
        // The last argument is the code the wait returns once the handler has run. With 0 the key
        // is consumed and the wait goes on.
        kit::set_on_key(
            keys::f1, [&] { ++consumed_runs; }, 0);
        kit::set_on_key(
            keys::ctrl_f1, [&] { ++passed_runs; }, keys::escape);
        got.push_back(kit::get_key());
        got.push_back(kit::get_key());
        return 0;
    });
    // F1 is consumed, Ctrl-F1 ends the first wait as Escape, the second F1 is consumed as well and
    // 'a' ends the second wait.
    s.press({keys::f1, keys::ctrl_f1, keys::f1, key_for('a')});
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(consumed_runs, 2);
    EXPECT_EQ(passed_runs, 1);
    EXPECT_EQ(got, (std::vector<kit::key_code>{keys::escape, 0x1E61}));
}

TEST(get_key, rebinding_replaces_only_the_handler_and_removing_unbound_gives_status_2) {
    int first = 0, second = 0, status = 0;
    kit::key_code got = 0;
    session s([&] {
        kit::set_on_key(
            keys::f2, [&] { ++first; }, keys::enter);
        kit::set_on_key(
            keys::f2, [&] { ++second; }, 0);  // pass-through stays Enter
        got = kit::get_key();
        // An empty handler asks for a binding to be removed. F3 has none, which gives status 2.
        kit::set_on_key(keys::f3, {}, 0);
        status = kit::kit_status();
        return 0;
    });
    s.press(keys::f2);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(got, keys::enter);
    EXPECT_EQ(status, 2);
}

TEST(get_key, handler_that_opens_a_window_and_waits_runs_nested_and_restores_the_cursor) {
    kit::key_code outer = 0;
    std::uint8_t inner = 0;
    session s([&] {
        kit::open_window(single_window({.top = 10, .left = 10, .bottom = 14, .right = 40}));
        kit::window_cursor(1, 3);
        kit::set_on_key(
            keys::f5,
            [&] {
                kit::open_window({.top = 2,
                                  .left = 2,
                                  .bottom = 6,
                                  .right = 30,
                                  .border = kit::border_double,
                                  .border_attr = 0x4F,
                                  .text_attr = 0x4F});
                kit::window_print(0, 0, 0x4F, "nested");
                kit::window_cursor(2, 2);
                // This wait runs inside the outer get_key, so 'q' goes here and the outer wait is
                // still open for the 'z'.
                inner = kit::wait_key();
                kit::close_window();
            },
            0);
        outer = kit::get_key();
        // Keeps the program and its window alive while the test looks at the cursor.
        kit::wait_key();
        return 0;
    });
    s.press(keys::f5);
    EXPECT_EQ(s.text(3, 3, 6), "nested") << s.dump();
    s.press(key_for('q'));
    EXPECT_EQ(inner, 'q');
    EXPECT_EQ(s.text(3, 3, 6), "      ");
    s.press(key_for('z'));
    EXPECT_EQ(outer, 0x2C7A);
    // The first window's text area starts at row 11, column 11, and its cursor was set to row 1,
    // column 3 in it. The nested window moved the cursor, and closing it must bring back this
    // place.
    EXPECT_EQ(s.cursor_row(), 12);
    EXPECT_EQ(s.cursor_col(), 14);
}

TEST(get_key, handlers_that_rebind_keys_while_running_are_safe) {
    std::vector<kit::key_code> got;
    session s([&] {
        kit::set_on_key(
            keys::f6,
            [] {
                kit::set_on_key(keys::f6, {}, 0);  // removes the binding that is running
                for (int n = 1; n <= 10; ++n)      // and grows the table under it
                    kit::set_on_key(
                        keys::ctrl_function_key(n), [] {}, key_for('q'));
            },
            0);
        for (int i = 0; i < 2; ++i)
            got.push_back(kit::get_key());
        return 0;
    });
    // The first F6 runs the handler, which removes its own binding, and is consumed. The second F6
    // finds no binding and is returned as it is. Ctrl-F7 is one of the ten new bindings and comes
    // back as 'q'.
    s.press({keys::f6, keys::f6, keys::ctrl_function_key(7)});
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(got, (std::vector<kit::key_code>{keys::f6, key_for('q')}));
}

// Work that runs inside a key wait, whatever windows it opens and closes, leaves the cursor
// where the wait had it: an input line echoing at the screen cursor goes on in its place.
TEST(get_key, idle_hook_and_handler_leave_the_cursor_where_the_wait_had_it) {
    struct nested_case {
        const char* name;
        bool from_idle_hook;
    };
    for (const nested_case& c : {nested_case{"idle hook", true}, nested_case{"handler", false}}) {
        bool done = false;
        auto pop_up = [&] {
            // The idle hook is called again on later passes, so without this flag the window would
            // be opened once more on each of them.
            if (done) return;
            done = true;
            kit::open_window(
                single_window({.top = 15, .left = 10, .bottom = 20, .right = 40}, 0x4F));
            // The pop-up moves the cursor, shows it and makes it a block, and puts none of this
            // back itself. Whatever the checks below find restored was restored by the key wait.
            kit::window_cursor(2, 5);
            kit::show_cursor();
            kit::set_block_cursor(true);
            kit::close_window();
        };
        session s([&] {
            kit::open_window(single_window({.top = 2, .left = 2, .bottom = 8, .right = 30}));
            kit::hide_cursor();
            kit::set_screen_cursor(5, 20);  // placed by hand, as input_formatted does
            if (c.from_idle_hook)
                kit::set_idle_hook(pop_up);
            else
                kit::set_on_key(keys::f5, pop_up, 0);
            kit::get_key();
            return 0;
        });
        // The idle hook runs as soon as the program waits, whereas the handler needs its key.
        if (!c.from_idle_hook) s.press(keys::f5);
        EXPECT_TRUE(done) << c.name;
        platform::screen_frame frame = s.terminal().last_frame();
        EXPECT_EQ(frame.cursor_row, 5) << c.name;
        EXPECT_EQ(frame.cursor_col, 20) << c.name;
        EXPECT_FALSE(frame.cursor_visible) << c.name;
        EXPECT_FALSE(frame.cursor_block) << c.name;
    }
}

TEST(get_key, what_the_idle_hook_drew_is_on_the_terminal_before_the_wait_sleeps) {
    int passes = 0;
    session s([&] {
        kit::set_idle_hook([&] {
            ++passes;
            kit::screen_print(0, 0, 0x07, std::to_string(passes).c_str());
        });
        kit::get_key();
        return 0;
    });
    // The hook draws the number of its own pass. If a drawing reached the terminal only after the
    // sleep, the number on the screen would be behind the counter.
    EXPECT_EQ(s.text(0, 0, int(std::to_string(passes).size())), std::to_string(passes));
    EXPECT_EQ(s.input().waits(), passes);  // every pass without work ends in a sleep
}

TEST(get_key, idle_hook_runs_while_nothing_waits_and_not_when_a_key_is_ready) {
    int passes = 0;
    session s([&] {
        kit::set_idle_hook([&] { ++passes; });
        kit::get_key();
        // The count goes out as the exit code, taken right after the wait has returned.
        return passes;
    });
    int before = passes;
    EXPECT_GE(before, 1);
    s.press(keys::enter);
    // The count from before the key and the one after it are equal, so the Enter was returned
    // without a further pass.
    EXPECT_EQ(s.exit_code(), before);
}

// With no work in progress a key wait sleeps until just after the clock's next second, when
// the time it may show changes (a key still ends the sleep at once).
TEST(get_key, an_idle_wait_sleeps_until_just_after_the_clocks_next_second) {
    struct wait_case {
        int hundredth;
        int sleep_ms;
    };
    session s([] {
        // The program does not end by itself; each key starts a new wait, which computes its sleep
        // from the clock as it stands then.
        for (;;)
            kit::get_key();
        return 0;
    });
    for (const wait_case c : {wait_case{0, 1005}, wait_case{37, 635}, wait_case{99, 15}}) {
        // The sleep is the rest of the second plus 5 ms. At 37 hundredths 63 are left, which makes
        // 630 + 5 = 635; at 99 it is 10 + 5 = 15. The clock has to be set before the key is
        // pressed, because that key starts the wait being measured.
        s.clock().set({2026, 12, 22, 13, 45, 30, c.hundredth});
        s.press(key_for('a'));
        EXPECT_EQ(s.input().last_wait_ms(), c.sleep_ms) << c.hundredth;
    }
}

// A key already in the keyboard buffer (put there by the program, as a macro does) is read
// without an idle pass first, with or without mouse emulation: the idle work must never see
// the key twice.
TEST(get_key, key_already_in_the_buffer_is_read_without_an_idle_pass) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse emulation" : "keyboard only");
        // Starts at -1, so a program that does not get past its wait cannot pass for one with no
        // idle passes.
        int passes = -1;
        session s(
            [&] {
                // Called in both rounds; it turns the mouse on just in the one where a mouse is
                // present.
                kit::mouse_start();
                int count = 0;
                kit::set_idle_hook([&] { ++count; });
                kit::keyboard_append_key(keys::enter);
                kit::get_key();
                passes = count;
                return 0;
            },
            {.mouse_present = mouse});
        EXPECT_EQ(passes, 0);
    }
}

TEST(get_key, busy_work_keeps_passes_coming_without_sleeping) {
    int passes = 0;
    session s([&] {
        // Work counts as going on until the hook has run 500 times. From then on the wait may
        // sleep, so there is one sleep after exactly 500 passes.
        kit::set_busy_check([&] { return passes < 500; });
        kit::set_idle_hook([&] { ++passes; });
        kit::get_key();
        return 0;
    });
    EXPECT_EQ(passes, 500);  // the wait only settled once the work was done
    EXPECT_EQ(s.input().waits(), 1);
}

TEST(get_key, menu_hot_key_lookup_runs_before_the_key_is_returned) {
    std::vector<kit::key_code> seen;
    kit::key_code got = 0;
    session s([&] {
        // The answer true means that the lookup has taken the key. F2 therefore vanishes and the
        // wait goes on to F3, though both went through the lookup.
        kit::set_hot_key_lookup([&](kit::key_code key) {
            seen.push_back(key);
            return key == keys::f2;
        });
        got = kit::get_key();
        return 0;
    });
    s.press({keys::f2, keys::f3});
    EXPECT_EQ(seen, (std::vector<kit::key_code>{keys::f2, keys::f3}));
    EXPECT_EQ(got, keys::f3);
}

TEST(get_key, mouse_emulation_turns_movement_and_buttons_into_keys) {
    std::vector<kit::key_code> got;
    session s(
        [&] {
            kit::mouse_start();
            for (int i = 0; i < 4; ++i)
                got.push_back(kit::get_key());
            return 0;
        },
        {.mouse_present = true});
    platform::mouse_report m;
    m.row = 12, m.col = 40;
    // The first report tells where the pointer is and gives no key.
    s.mouse(m);
    m.row = 9;  // three rows up from where the pointer was put
    s.mouse(m);
    // Movement counts from the previous report. The row is still 9, so there is no second Up, just
    // the move to the left.
    m.col = 30, m.row = 9;  // ten columns left
    s.mouse(m);
    m.left_pressed = true;
    s.mouse(m);
    // Letting go of the left button gives no key of its own; the press of the right one gives
    // Escape.
    m.left_pressed = false, m.right_pressed = true;
    s.mouse(m);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(got, (std::vector<kit::key_code>{keys::up, keys::left, keys::enter, keys::escape}));
}

// The sensitivity is the motion a cell of pointer movement takes: at the usual 8 across and
// 16 down a terminal cell is a cell; a higher ratio needs more of the terminal's movement
// for the same arrow, a lower one less, and 0 acts as the most sensitive ratio.
TEST(get_key, mouse_sensitivity_scales_the_movement_that_gives_an_arrow) {
    struct motion_case {
        int horizontal, vertical;
        int rows, cols;     // terminal cells moved from the centre
        kit::key_code key;  // 0: none, the pointer stays in the centre area
    };
    // The cases agree with a threshold of 2 rows or 4 columns after scaling by 16 / vertical and 8
    // / horizontal. At 10/20 two rows count as 1.6 and give nothing, while three count as 2.4 and
    // give Up; five columns count as 4 and give Right. At 16/32 it takes four rows to make 2.
    const motion_case cases[] = {
        {8, 16, -2, 0, keys::up},  {8, 16, 0, -3, 0},         {8, 16, 0, -4, keys::left},
        {10, 20, -2, 0, 0},        {10, 20, -3, 0, keys::up}, {10, 20, 0, 5, keys::right},
        {10, 20, 0, 4, 0},         {16, 32, 3, 0, 0},         {16, 32, 4, 0, keys::down},
        {4, 8, 0, -2, keys::left}, {0, 0, 1, 0, keys::down},
    };
    for (const motion_case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.horizontal << "/" << c.vertical << " moved " << c.rows << "," << c.cols);
        kit::key_code got = 0;
        session s(
            [&] {
                kit::mouse_start();
                kit::mouse_sensitivity(c.horizontal, c.vertical);
                got = kit::get_key();
                return 0;
            },
            {.mouse_present = true});
        platform::mouse_report m;
        m.row = 12, m.col = 40;
        s.mouse(m);
        m.row += c.rows, m.col += c.cols;
        s.mouse(m);
        // Without an arrow the wait must still be open. The 'x' then ends it and shows that no
        // arrow was left over.
        if (c.key == 0) {
            EXPECT_FALSE(s.finished());
            s.press(key_for('x'));
        }
        ASSERT_TRUE(s.finished());
        EXPECT_EQ(got, c.key == 0 ? key_for('x') : c.key);
    }
}

// The wait for a key of the keyboard itself (the macro recording's) takes no click: a click
// made meanwhile is not left behind for the next key wait either.
TEST(keyboard_wait_key, takes_the_next_key_and_leaves_no_click_behind) {
    kit::key_code waited = 0, next = 0;
    session s(
        [&] {
            kit::mouse_start();
            // In this mode a click gives Enter to get_key, so a click left behind would show up as
            // the second key.
            kit::mouse_key_emulation(2);
            waited = kit::keyboard_wait_key();
            next = kit::get_key();
            return 0;
        },
        {.mouse_present = true});
    platform::mouse_report click;
    click.row = 5, click.col = 5, click.left_pressed = true;
    s.mouse(click);
    // The click comes while the keyboard wait is running and must not end it.
    EXPECT_FALSE(s.finished());
    s.press(key_for('a'));
    s.press(key_for('b'));
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(waited, key_for('a'));
    EXPECT_EQ(next, key_for('b'));
}

TEST(get_key, idle_work_rewriting_the_same_text_sends_no_new_frames) {
    session s([&] {
        kit::window_handle info =
            kit::open_window(single_window({.top = 1, .left = 40, .bottom = 5, .right = 70}));
        // The second window is the active one, so the hook writes into a window that is not.
        kit::open_window(single_window({.top = 10, .left = 10, .bottom = 14, .right = 30}, 0x1F));
        kit::set_idle_hook([info] { kit::window_print_to(info, 0, 0, 0x70, "13:45:30"); });
        while (kit::get_key() != 0x2D78) {
        }
        return 0;
    });
    EXPECT_EQ(s.text(2, 41, 8), "13:45:30");
    // Counted once the text is on the screen. The six keys that follow wake the program and start
    // new waits whose hook writes the same eight characters again, and this must not add a frame.
    const int frames = s.terminal().frames_presented();
    s.type("abcabc");
    EXPECT_EQ(s.terminal().frames_presented(), frames);
    s.press(key_for('x'));
    ASSERT_TRUE(s.finished());
}

TEST(get_key, mouse_modes_give_buttons_clicks_and_arrows) {
    struct mode_case {
        int requested;
        int mode;  // after clamping
        bool arrows, right_is_escape, click_cell;
    };
    // Requests outside 0 to 3 are clamped: 7 acts as 3 and -4 as 0. In mode 0 the mouse gives no
    // keys at all.
    const mode_case cases[] = {
        {1, 1, true, true, false}, {2, 2, false, false, true},   {3, 3, true, true, true},
        {7, 3, true, true, true},  {-4, 0, false, false, false},
    };
    for (const mode_case& c : cases) {
        std::vector<kit::key_code> got;
        std::vector<bool> clicked;
        int mode = -1;
        session s(
            [&] {
                kit::mouse_start();
                kit::mouse_key_emulation(c.requested);
                mode = kit::mouse_mode();
                for (;;) {
                    got.push_back(kit::get_key());
                    clicked.push_back(kit::last_key_click().has_value());
                    if (got.back() == 0x2D78) return 0;
                }
            },
            {.mouse_present = true});
        platform::mouse_report m;
        m.row = 12, m.col = 40;
        s.mouse(m);
        m.row = 20;  // far down
        s.mouse(m);
        // Pointer and button change in the same report. The row jumps from 20 to 5, yet the press
        // is what counts: Enter is expected and no Up before it.
        m.left_pressed = true, m.row = 5, m.col = 7;
        s.mouse(m);
        m.left_pressed = false, m.right_pressed = true;
        s.mouse(m);
        s.press(key_for('x'));
        ASSERT_TRUE(s.finished()) << "mode " << c.requested;
        EXPECT_EQ(mode, c.mode);
        std::vector<kit::key_code> expected;
        if (c.arrows) expected.push_back(keys::down);
        if (c.mode != 0) expected.push_back(keys::enter);
        if (c.right_is_escape) expected.push_back(keys::escape);
        expected.push_back(0x2D78);
        EXPECT_EQ(got, expected) << "mode " << c.requested;
        // In the modes with arrows the Down comes first, which moves the Enter to index 1.
        std::size_t enter_at = c.arrows ? 1 : 0;
        if (c.mode != 0) {
            EXPECT_EQ(clicked[enter_at], c.click_cell) << "mode " << c.requested;
        }
        // The 'x' comes from the keyboard after a click, so the mark of that click must be gone by
        // then.
        EXPECT_FALSE(clicked.back());
    }
}

TEST(get_key, mouse_settings_are_ignored_without_a_mouse) {
    harness::workspace w;
    kit::mouse_start();
    // A workspace gives the kit what it needs without running a program. No mouse is present, so
    // the requested mode 3 leaves the mode at 0.
    kit::mouse_key_emulation(3);
    EXPECT_EQ(kit::mouse_mode(), 0);
    EXPECT_FALSE(w.input.mouse_enabled());
}

// A handler whose own key waits read mouse input must not hand the marks of those keys to
// the code it passes through: wait_key still ends on it, and it is no click.
TEST(get_key, pass_through_code_carries_no_mark_of_the_keys_a_handler_read) {
    std::uint8_t waited = 0;
    kit::key_code nested = 0, passed = 0;
    bool passed_is_click = true;
    session s(
        [&] {
            kit::mouse_start();
            kit::mouse_key_emulation(3);
            kit::set_on_key(
                keys::f5, [&] { nested = kit::get_key(); }, keys::enter);
            // The first F5 is pressed during this wait and the second during the get_key after it,
            // so both kinds of mark, movement and click, are tried with the same binding.
            waited = kit::wait_key();
            passed = kit::get_key();
            passed_is_click = kit::last_key_click().has_value();
            return 0;
        },
        {.mouse_present = true});
    platform::mouse_report m;
    m.row = 12, m.col = 40;
    s.mouse(m);
    s.press(keys::f5);
    m.row = 2;  // the handler's key wait reads an arrow made by moving the mouse
    s.mouse(m);
    ASSERT_EQ(nested, keys::up);
    EXPECT_EQ(waited, 0x0D) << "wait_key took the pass-through Enter for mouse movement";
    // This time the handler's own wait ends on a click. Its Enter carries the mark of a click,
    // while the Enter passed through to the program has the same code and must not.
    s.press(keys::f5);
    m.left_pressed = true, m.row = 3, m.col = 3;  // the handler's key wait reads a click
    s.mouse(m);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(nested, keys::enter);
    EXPECT_EQ(passed, keys::enter);
    EXPECT_FALSE(passed_is_click);
}

TEST(wait_key, discards_typed_ahead_keys_and_ignores_mouse_arrows) {
    std::uint8_t got = 0;
    session s(
        [&] {
            kit::mouse_start();
            kit::get_key();
            got = kit::wait_key();
            return 0;
        },
        {.mouse_present = true});
    s.queue(keys::enter);
    s.queue(key_for('a'));  // typed ahead of the wait: discarded
    // Both keys are in the buffer before the program goes on, so 'a' is there when wait_key starts
    // and has to be thrown away.
    s.settle();
    platform::mouse_report m;
    m.row = 12, m.col = 40;
    s.mouse(m);
    m.row = 2;
    s.mouse(m);  // movement: an arrow, ignored by wait_key
    EXPECT_FALSE(s.finished());
    s.press(key_for('b'));
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(got, 'b');
}

TEST(wait_key_from, answers_with_default_matching_letter_or_escape) {
    struct answer_case {
        kit::key_code key;
        char expected;
        int status;
    };
    const answer_case cases[] = {
        {keys::enter, 'N', kit::status_ok},
        {0x1579, 'Y', kit::status_ok},  // y
        {0x314E, 'N', kit::status_ok},  // N
        {keys::escape, 0, kit::status_escape},
    };
    for (const answer_case& c : cases) {
        char answer = '?';
        int status = -1;
        session s([&] {
            kit::open_window(single_window({.top = 5, .left = 5, .bottom = 7, .right = 30}));
            answer = kit::wait_key_from("YyNn", 'N');
            status = kit::kit_status();
            // Holds the window open so that the echoed answer can still be read from the screen.
            kit::wait_key();
            return 0;
        });
        // The 'x' is not among the accepted letters and leaves the wait open; the second key then
        // gives the answer.
        s.press({key_for('x'), c.key});
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(status, c.status);
        // The answer is echoed in the first cell of the text area, one row and one column inside
        // the window's corner. After Escape that cell stays blank.
        EXPECT_EQ(s.text(6, 6, 1), c.expected ? std::string(1, c.expected) : " ") << s.dump();
    }
}

TEST(wait_key_from, needs_an_active_window) {
    char answer = '?';
    int status = 0;
    session s([&] {
        answer = kit::wait_key_from("YyNn", 'N');
        status = kit::kit_status();
        return 0;
    });
    // The call returns at once when no window is active, so the program ends without a key.
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(status, kit::status_no_active_window);
}

TEST(error_box, is_placed_below_or_above_the_cursor_and_kept_on_screen) {
    struct placement {
        int cursor_row, cursor_col;
        int top, left;
    };
    // The box is three rows high and starts two rows below the cursor: from row 20 it takes rows
    // 22 to 24, the last of the screen. From row 22 it goes above instead, to rows 18 to 20. A
    // message of 13 makes it 17 columns wide, so the left edge can be at most 80 - 17 = 63.
    const placement cases[] = {
        {5, 10, 7, 10},    // below the cursor
        {20, 0, 22, 0},    // row 20 still goes below
        {22, 3, 18, 3},    // near the bottom: above it
        {10, 70, 12, 63},  // pulled left to stay on screen (message of 13)
    };
    for (const placement& c : cases) {
        session s([&] {
            kit::set_screen_cursor(c.cursor_row, c.cursor_col);
            kit::error_box("Disk is full!");
            return 0;
        });
        // A border and a blank on either side of the message make it four columns wider, so the
        // right edge is 13 + 3 columns after the left one.
        int right = c.left + 13 + 3;
        EXPECT_EQ(s.text(c.top, c.left, 1), "\xDA") << s.dump();
        EXPECT_EQ(s.text(c.top + 2, right, 1), "\xD9") << s.dump();
        EXPECT_EQ(s.text(c.top + 1, c.left + 1, 15), " Disk is full! ");
        EXPECT_EQ(s.attr(c.top + 1, c.left + 2), 0x4E);
        EXPECT_EQ(s.attr(c.top, c.left), 0x4F);
        EXPECT_NE(s.text(c.top, c.left, 17).find("[ Error ]"), std::string::npos);
        EXPECT_EQ(s.terminal().bells(), 1);
        s.press(keys::enter);
        ASSERT_TRUE(s.finished());
    }
}

TEST(error_box, message_wider_than_the_screen_is_not_shown) {
    int status = 0;
    session s([&] {
        // 77 characters and the four columns around them make 81, one more than the screen has.
        // The box is refused without a bell and without waiting for a key.
        kit::error_box(std::string(77, 'x').c_str());
        status = kit::kit_status();
        return 0;
    });
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(status, kit::status_text_too_long);
    EXPECT_EQ(s.terminal().bells(), 0);
}

TEST(error_box, restores_the_screen_and_the_cursor) {
    session s([&] {
        // Fills the whole screen with one attribute that the box does not use, so a cell left
        // behind by the box would stand out in the check.
        kit::screen_fill({.top = 0, .left = 0, .bottom = 24, .right = 79}, 0xB1, 0x13);
        kit::set_screen_cursor(3, 4);
        kit::error_box("Oops");
        // The Enter below closes the box, and this wait keeps the program running while the screen
        // and the cursor are checked.
        kit::wait_key();
        return 0;
    });
    s.press(keys::enter);
    EXPECT_TRUE(s.rect_has_attr(0, 0, 24, 79, 0x13)) << s.dump();
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.cursor_col(), 4);
}

}  // namespace
