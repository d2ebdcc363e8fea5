// Dialogs opened from their records: the window with its shadow, title and texts, the
// answers a question takes, and the window closing as the dialog ends, whatever lies over it.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/dialog.h"

namespace {

using harness::session;
namespace keys = kit::keys;

// Text and cursor places count from inside the border. The text at 1, 1 thus lands on screen row 5
// + 1 + 1 = 7 and column 10 + 1 + 1 = 12, and the cursor at 4, 11 on row 10 and column 22.
const ui::dialog question = {
    .top = 5,
    .left = 10,
    .bottom = 11,
    .right = 35,
    .border = kit::border_double,
    .attr = 0x70,
    .texts = {{1, 1, 0x78, "Do you wish to go on?"}, {3, 1, 0x74, "        (Y/N)"}},
    .title = "[ Question ]",
    .title_attr = 0x0E,
    .cursor_row = 4,
    .cursor_col = 11,
    .answers = "YyNn",
    .enter_answer = 'N'};

// Neighbouring cells differ in letter and colour, so a cell left over or restored from the wrong
// place shows up in a comparison. Row 7, column 12 holds 't' in 0x15. The colours run from 0x10 to
// 0x16, so the 0x08 that the tests look for can come only from a shadow.
void patterned_background() {
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col)
            kit::screen_fill({.top = row, .left = col, .bottom = row, .right = col},
                             std::uint8_t('a' + (row + col) % 26),
                             kit::attribute(0x10 + (col % 7)));
    }
}

TEST(dialog, shows_its_record_and_takes_only_its_answers) {
    struct answer_case {
        kit::key_code key;
        char answer;
    };
    // The cases cover a small letter answered as its capital, a capital as itself, Enter giving
    // the record's enter_answer, and Escape giving 0 although it is not among the answers.
    for (const answer_case& c : {answer_case{harness::key_for('y'), 'Y'},
                                 {harness::key_for('N'), 'N'},
                                 {keys::enter, 'N'},
                                 {keys::escape, 0}}) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key);
        // Static because the session's lambda captures nothing; it outlives each round of the
        // loop, so it is set back to 'x' every time.
        static char answered;
        answered = 'x';
        session s([] {
            patterned_background();
            // Holds the bare background on the screen so that the test can keep it as `before`;
            // the Enter pressed below lets the dialog open.
            kit::wait_key();
            {
                // The inner block ends the dialog's life before the next wait_key, so the last
                // frame compared is one without it.
                const ui::dialog_window shown = ui::open_dialog(question);
                answered = shown.answer();
            }
            kit::wait_key();
            return 0;
        });
        const platform::screen_frame before = s.terminal().last_frame();
        s.press(keys::enter);
        EXPECT_EQ(s.text(7, 12, 21), "Do you wish to go on?") << s.dump();
        EXPECT_EQ(s.attr(7, 12), 0x78);
        EXPECT_EQ(s.text(9, 12, 13), "        (Y/N)");
        // The title is centred: the window is 26 columns wide and the title 12, which leaves 7 on
        // the left, and 10 + 7 = 17.
        EXPECT_EQ(s.text(5, 17, 12), "[ Question ]");
        EXPECT_EQ(s.attr(5, 17), 0x0E);
        EXPECT_EQ(s.attr(12, 12), 0x08);  // the shadow below
        EXPECT_EQ(s.attr(6, 36), 0x08);   // and to the right
        EXPECT_EQ(s.cursor_row(), 10);
        EXPECT_EQ(s.cursor_col(), 22);
        s.press(harness::key_for('q'));  // not an answer
        // The 'x' still standing shows that answer() has not returned.
        EXPECT_EQ(answered, 'x');
        s.press(c.key);
        EXPECT_EQ(answered, c.answer);
        // Comparing all the cells also covers the shadow, which lies outside the window's own
        // rectangle.
        EXPECT_EQ(s.terminal().last_frame().cells, before.cells) << s.dump();
    }
}

// A window opened over the dialog (by a key handler, say) stays when the dialog closes, and
// stays the active window.
TEST(dialog, closes_its_own_window_under_another) {
    static kit::window_handle other, active_after;
    session s([] {
        patterned_background();
        ui::dialog_window shown = ui::open_dialog(question);
        // Covers columns 30 to 35 of the dialog in rows 5 to 8, so the dialog has to close from
        // beneath it.
        other = kit::open_window({.top = 3,
                                  .left = 30,
                                  .bottom = 8,
                                  .right = 60,
                                  .border = kit::border_single,
                                  .border_attr = 0x1F,
                                  .text_attr = 0x1F});
        kit::window_print(0, 0, 0x1F, "over the dialog");
        // Closed by hand while `shown` is still in scope, so its destructor later meets a dialog
        // that is already closed.
        shown.close();
        active_after = kit::active_window();
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(active_after, other);
    EXPECT_EQ(s.text(4, 31, 15), "over the dialog") << s.dump();
    // Both places lie left of the upper window's column 30, so they show whether the dialog's text
    // and shadow are gone from the uncovered part.
    EXPECT_NE(s.text(7, 12, 21), "Do you wish to go on?");
    EXPECT_NE(s.attr(12, 12), 0x08);
}

// The remembered window is active again however the scope ends.
TEST(active_window_scope, makes_the_remembered_window_active_again) {
    static kit::window_handle first, after_return, after_throw;
    session s([] {
        first = kit::open_window({.top = 2,
                                  .left = 2,
                                  .bottom = 6,
                                  .right = 20,
                                  .border = kit::border_single,
                                  .border_attr = 0x1F,
                                  .text_attr = 0x1F});
        const kit::window_handle second = kit::open_window({.top = 8,
                                                            .left = 2,
                                                            .bottom = 12,
                                                            .right = 20,
                                                            .border = kit::border_single,
                                                            .border_attr = 0x2F,
                                                            .text_attr = 0x2F});
        // Opening the second window may have changed the active one, so the first is made active
        // for the scopes below to remember.
        kit::activate_window(first);
        // A lambda called on the spot gives the scope an ordinary return to end by.
        [second] {
            ui::active_window_scope restore;
            kit::activate_window(second);
        }();
        after_return = kit::active_window();
        try {
            ui::active_window_scope restore;
            kit::activate_window(second);
            // Leaves the second scope by unwinding; the exception is caught right here so that the
            // active window can be read after the scope has ended.
            throw 1;
        } catch (int) {
        }
        after_throw = kit::active_window();
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(after_return, first);
    EXPECT_EQ(after_throw, first);
}

}  // namespace
