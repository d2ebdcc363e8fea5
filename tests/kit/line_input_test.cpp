/*
 * Types keys into the two line readers, input_line and input_formatted, and checks the echo on the
 * screen, the buffer and the status they leave. The fixture's start() runs a small program in a
 * harness session that opens a window, reads one line and then waits for another key, so a test
 * can look at the screen both during and after the input. The tests outside the fixture run
 * programs of their own: one for pictures that are refused, one for the cursor's visibility, which
 * covers the form reader as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "window_records.h"

namespace {

using kit_test::single_window;

namespace keys = kit::keys;
using harness::key_for;

// A window whose interior starts at screen row 6, column 11 (20 columns), the input at
// interior row 1, column 3: screen row 7, column 14.
constexpr int input_row = 7, input_col = 14;

// Picks the call start() makes. Only input_formatted returns a result, so result_ stays -1 after a
// line read.
enum class reader { line, formatted };

// Reads one line with the picture into a buffer of exactly positions + 1 bytes, then waits
// for a key so that the screen can be looked at.
class line_input_editing : public ::testing::Test {
  protected:
    // Returns once the program waits for its first key, so before_input_ must be set earlier. The
    // program outlives this call, which is why it copies how and cursor_col and reads the picture
    // from a member.
    void start(reader how, std::string picture, int positions, int cursor_col = 3) {
        picture_ = std::move(picture);
        buffer_.assign(std::size_t(positions) + 1, '~');
        session_ = std::make_unique<harness::session>([this, how, cursor_col] {
            if (before_input_) before_input_();
            kit::open_window(
                single_window({.top = 5, .left = 10, .bottom = 10, .right = 31}, 0x1F));
            // Differs from the window's own 0x1F, so a test can tell which of the two the echo
            // uses.
            kit::window_attr(0x1E);
            kit::window_cursor(1, cursor_col);
            if (how == reader::line) {
                kit::input_line(buffer_.data(), picture_.c_str());
            } else {
                kit::paint_cells(0x4E, 6);
                // Puts the input at the first painted cell, wherever painting left the cursor.
                kit::window_cursor(1, cursor_col);
                result_ = kit::input_formatted(buffer_.data(), picture_.c_str());
            }
            status_ = kit::kit_status();
            // Set before the final wait, so it tells that the input has ended although the program
            // is still running.
            done_ = true;
            kit::wait_key();
            return 0;
        });
    }

    harness::session& s() { return *session_; }
    // Reads up to the terminator the input writes. Until then the buffer holds only '~' with no
    // end, so call this after the input is over.
    std::string buffer() const { return std::string(buffer_.data()); }
    std::string echo(int length) const { return session_->text(input_row, input_col, length); }

    std::function<void()> before_input_;  // runs before the input's window opens
    std::string picture_;
    std::vector<char> buffer_;
    int result_ = -1;
    int status_ = -1;
    bool done_ = false;
    // Declared last so that it is destroyed first: ending the session unwinds a program that may
    // still be waiting, and that program uses the members above.
    std::unique_ptr<harness::session> session_;
};

TEST_F(line_input_editing, input_line_echoes_what_the_picture_takes_in_the_text_attribute) {
    start(reader::line, "####", 4);
    // The letter and the blank are refused by '#', which leaves "12" and the cursor two cells on.
    s().type("1a 2");
    EXPECT_EQ(echo(5), "12   ");
    EXPECT_TRUE(s().rect_has_attr(input_row, input_col, input_row, input_col + 1, 0x1E));
    EXPECT_EQ(s().cursor_col(), input_col + 2);
    s().press(keys::backspace);
    EXPECT_EQ(echo(5), "1    ");
    EXPECT_EQ(s().cursor_col(), input_col + 1);
    s().type("23456");  // the picture is full after "234"
    EXPECT_EQ(echo(5), "1234 ");
    // A full picture does not end the input; it takes Enter to do that.
    EXPECT_FALSE(done_);
    s().press(keys::enter);
    ASSERT_TRUE(done_);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(buffer(), "1234");
}

TEST_F(line_input_editing, enter_ends_at_any_point) {
    start(reader::line, "**********", 10);
    s().type("ab");
    s().press(keys::enter);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(buffer(), "ab");
}

TEST_F(line_input_editing, esc_empties_the_buffer) {
    start(reader::line, "**********", 10);
    s().type("abc");
    s().press(keys::escape);
    ASSERT_TRUE(done_);
    EXPECT_EQ(status_, kit::status_escape);
    EXPECT_EQ(buffer(), "");
}

TEST_F(line_input_editing, a_blank_only_where_the_picture_allows_it) {
    start(reader::line, "<YNyn>%%", 3);
    // The set refuses the leading blank, then takes 'y'; the two '%' positions take the second
    // blank and the 5.
    s().type(" y 5");
    EXPECT_EQ(echo(3), "y 5");
    s().press(keys::enter);
    EXPECT_EQ(buffer(), "y 5");
}

TEST_F(line_input_editing, literals_are_echoed_but_not_stored) {
    start(reader::line, "##'-'##", 4);
    s().type("123");
    EXPECT_EQ(echo(5), "12-3 ");
    // Two backspaces lead from "12-3" to "1": the dash goes along with a digit and needs no
    // keystroke of its own.
    s().press(keys::backspace);
    s().press(keys::backspace);
    EXPECT_EQ(echo(5), "1    ");
    s().type("2");
    EXPECT_EQ(echo(5), "12   ");  // the literal comes with the character after it
    s().press(keys::enter);
    EXPECT_EQ(buffer(), "12");
}

TEST_F(line_input_editing, conversions_and_password_echo) {
    start(reader::line, "UUPP", 4);
    // 'U' stores and shows capitals; 'P' stores the character as typed, here "c9", but leaves its
    // cells blank.
    s().type("abc9");
    EXPECT_EQ(echo(4), "AB  ");
    s().press(keys::enter);
    EXPECT_EQ(buffer(), "ABc9");
}

TEST_F(line_input_editing, a_picture_longer_than_the_window_stops_at_its_edge) {
    // 20 interior columns, input from column 16: four cells left.
    start(reader::line, std::string(30, '*'), 30, 16);
    s().type("abcdefgh");
    // Interior column 16 is screen column 27, so the four cells are 27 to 30 and the fifth one
    // read is the window's right border at 31, which must survive.
    EXPECT_EQ(s().text(input_row, input_col + 13, 5), "abcd\xB3");
    s().press(keys::enter);
    EXPECT_EQ(buffer(), "abcd");
}

// Key handlers run inside the input's key wait. After one that raised another window the
// echo goes on in the input's own window, on top again; after one that closed it the input
// ends (status 4, nothing typed kept) instead of echoing into whatever window is left.
TEST_F(line_input_editing, goes_on_in_its_own_window_whatever_a_key_handler_did) {
    before_input_ = [] {
        kit::window_handle other = kit::open_window(
            single_window({.top = 6, .left = 12, .bottom = 12, .right = 40}, 0x4F));
        // The handler keeps its own copy of the handle because it runs long after this setup
        // function has returned.
        kit::set_on_key(
            keys::function_key(3), [other] { kit::activate_window(other); }, 0);
        kit::set_on_key(
            keys::function_key(4), [] { kit::close_window(); }, 0);
    };
    start(reader::line, "####", 4);
    s().type("1");
    s().press(keys::function_key(3));
    s().type("2");
    // These cells also lie inside the other window, which F3 has just raised over them.
    EXPECT_EQ(echo(5), "12   ") << s().dump();
    EXPECT_EQ(s().cell(5, 10).ch, 0xDA) << "the input's window is on top again";
    EXPECT_EQ(s().cursor_col(), input_col + 2);
    // F4 closes the active window, which is the input's again since the '2' was echoed. The '3'
    // behind it must not show up anywhere.
    s().press({keys::function_key(4), key_for('3'), keys::enter});
    ASSERT_TRUE(done_);
    EXPECT_EQ(status_, kit::status_no_active_window);
    EXPECT_EQ(buffer(), "");
    // Rows 7 to 11, columns 13 to 39, are the whole interior of the window that remains.
    for (int row = 7; row <= 11; ++row) {
        EXPECT_EQ(s().text(row, 13, 27).find('3'), std::string::npos)
            << "nothing echoed into the window left\n"
            << s().dump();
    }
}

TEST_F(line_input_editing, input_formatted_echoes_through_the_console_in_the_painted_area) {
    start(reader::formatted, "%%%%%", 5);
    s().type("1a2");
    EXPECT_EQ(echo(6), "12    ");
    // All six painted cells keep their colour, including the sixth, which the five-position
    // picture never reaches.
    EXPECT_TRUE(s().rect_has_attr(input_row, input_col, input_row, input_col + 5, 0x4E));
    EXPECT_EQ(s().cursor_col(), input_col + 2);
    s().press(keys::backspace);
    EXPECT_EQ(echo(6), "1     ");
    EXPECT_TRUE(s().rect_has_attr(input_row, input_col, input_row, input_col + 5, 0x4E));
    s().type(" 3");
    s().press(keys::enter);
    ASSERT_TRUE(done_);
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(buffer(), "1 3");
}

TEST_F(line_input_editing, input_formatted_esc) {
    start(reader::formatted, "##", 2);
    s().type("4");
    s().press(keys::escape);
    // The result is 0 after Enter, 1 after Esc and 2 for a refused picture.
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(status_, kit::status_escape);
    EXPECT_EQ(buffer(), "");
}

TEST(line_input_refusals, bad_pictures_and_no_window) {
    std::vector<int> seen;
    char buffer[8] = "keep";
    harness::session session([&] {
        kit::input_line(buffer, "##");
        seen.push_back(kit::kit_status());  // no active window
        kit::open_window(single_window({.top = 5, .left = 10, .bottom = 10, .right = 31}, 0x1F));
        // The third has no position to type into, and the last never closes its set.
        const char* bad[] = {"#q", "", "'lit'", "<1"};
        for (const char* picture : bad) {
            kit::input_line(buffer, picture);
            seen.push_back(kit::kit_status());
            seen.push_back(kit::input_formatted(buffer, picture));
            seen.push_back(kit::kit_status());
        }
        return 0;
    });
    // No key is needed: a refused picture returns at once instead of waiting.
    ASSERT_TRUE(session.finished());
    // The leading 4 comes from the call without a window; each picture then adds 6, 2, 6:
    // input_line's status, input_formatted's result and its status.
    EXPECT_EQ(seen, (std::vector<int>{4, 6, 2, 6, 6, 2, 6, 6, 2, 6, 6, 2, 6}));
    // The earlier text is gone, so a refusal empties the buffer rather than leaving it alone.
    EXPECT_EQ(std::string(buffer), "");
}

}  // namespace

namespace {

// The program hides the cursor for its whole run; typing into a form or an input line shows
// it where the typing goes, and hides it again afterwards.
TEST(cursor_while_typing, is_shown_during_input_and_hidden_again_after) {
    struct typing_case {
        const char* what;
        std::function<void(char*)> read;
    };
    const typing_case cases[] = {
        {"input_line", [](char* buffer) { kit::input_line(buffer, "****"); }},
        {"input_formatted", [](char* buffer) { kit::input_formatted(buffer, "****"); }},
        {"form_read",
         [](char* buffer) {
             kit::form_begin(0x1F, 0x03);
             kit::form_field({.row = 0,
                              .col = 0,
                              .buffer = buffer,
                              .picture = "****",
                              .mode = kit::field_blank});
             kit::form_read();
         }},
    };
    for (const typing_case& c : cases) {
        // Four positions and the terminator. Declared before the session so that it outlives the
        // program writing to it.
        char buffer[5] = "";
        harness::session s([&] {
            kit::hide_cursor();
            kit::open_window(single_window({.top = 5, .left = 5, .bottom = 8, .right = 30}));
            kit::window_cursor(0, 0);
            c.read(buffer);
            // Keeps the program running after the input, so the last frame shows the cursor as the
            // reader left it.
            kit::wait_key();
            return 0;
        });
        EXPECT_TRUE(s.terminal().last_frame().cursor_visible) << c.what;
        // Esc ends all three kinds of input, so one key serves every case.
        s.press(kit::keys::escape);
        EXPECT_FALSE(s.terminal().last_frame().cursor_visible) << c.what;
    }
}

}  // namespace
