/*
 * Runs forms inside a harness session and checks the screen, the cursor, the buffers and the
 * result after keys are pressed. The fixture's start() opens a window, declares fields from a list
 * of specs and lets the form read keys; the test then types through the session and looks at what
 * the program side has left in the fixture's members. Tests that run several forms in a row clear
 * the buffers, drop the session and reset the result between runs. The last test does without the
 * fixture and collects the status codes of calls that are refused.
 */
#include "kit/form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "window_records.h"

namespace {

using kit_test::single_window;

namespace keys = kit::keys;
using harness::key_for;

// The form's window: interior from screen row 5, column 6; 11 rows of 64 columns.
constexpr int win_top = 4, win_left = 5, win_bottom = 16, win_right = 70;
constexpr int origin_row = win_top + 1, origin_col = win_left + 1;
// The two differ so that the field being edited can be told from the others by its attribute
// alone.
constexpr kit::attribute field_attr = 0x1F, edit_attr = 0x03;

// What start() needs to declare one field. The width must equal the input positions of the
// picture, because the buffer is made width + 1 bytes long. Literals take a screen cell but no
// position: two_codes shows 7 cells and has width 6.
struct field_spec {
    int row, col;
    std::string picture;
    int width;            // input positions of the picture
    std::string initial;  // the buffer's bytes before the NUL
    // Keeps the initial text unless a test asks otherwise; field_blank overwrites it with blanks
    // as soon as the field is declared.
    int mode = kit::field_keep;
    kit::help_category help = 0;
};

// One printer code group pair: "12 │034" as shown, six input positions.
const std::string two_codes = "<012 >%%'\xB3'<012 >%%";

// Runs a form of the given fields in a window; after form_read the program waits for a key,
// so that the screen and the buffers can be looked at.
class form_editing : public ::testing::Test {
  protected:
    // Fills buffers_ from the specs, then starts a session whose program opens the window, calls
    // before_form and runs the form. before_form finds the window open and no form begun yet,
    // which makes it the place for key bindings and further windows. When start() returns, the
    // form is already on the screen and waiting for its first key.
    void start(std::vector<field_spec> specs, std::function<void()> before_form = {}) {
        specs_ = std::move(specs);
        for (const field_spec& spec : specs_) {
            // Exactly positions + 1 bytes: the text, a NUL, then leftovers that an Esc must
            // leave in place as well.
            std::vector<char> buffer(std::size_t(spec.width) + 1, '~');
            // The copy has no bounds check, so an initial text may be at most width + 1 bytes
            // long.
            std::copy(spec.initial.begin(), spec.initial.end(), buffer.begin());
            // A text that fills the whole buffer gets no NUL: "xyz" in a field of width 2 takes
            // all 3 bytes. That suits a field_blank field alone, since its bytes are replaced
            // before they are read as a string.
            if (spec.initial.size() < buffer.size()) buffer[spec.initial.size()] = '\0';
            // start() appends and does not clear, so a test that calls it again has to empty
            // buffers_ first, or the new form would be given the buffers of the earlier run.
            buffers_.push_back(buffer);
        }
        session_ = std::make_unique<harness::session>([this, before_form] {
            kit::open_window(single_window(
                {.top = win_top, .left = win_left, .bottom = win_bottom, .right = win_right}));
            if (before_form) before_form();
            kit::form_begin(field_attr, edit_attr);
            for (std::size_t i = 0; i < specs_.size(); ++i) {
                const field_spec& spec = specs_[i];
                // The form gets raw pointers into buffers_ and specs_, so neither may be cleared
                // or refilled while the session exists.
                kit::form_field({.row = spec.row,
                                 .col = spec.col,
                                 .buffer = buffers_[i].data(),
                                 .picture = spec.picture.c_str(),
                                 .mode = spec.mode,
                                 .help = spec.help});
            }
            // Taken after the fields are declared, so it holds the blanks that field_blank wrote,
            // and before form_read, so it is the state a cancelled form has to give back.
            snapshot_ = buffers_;
            result_ = kit::form_read();
            // Fetched before the next kit call, so that the status is the one form_read left.
            status_ = kit::kit_status();
            kit::wait_key();
            return 0;
        });
    }

    harness::session& s() { return *session_; }
    // Stops at the first NUL, so the '~' leftovers behind it do not show up here. Comparing
    // buffers_ with snapshot_ is the way to check those bytes.
    std::string buffer(int i) const { return std::string(buffers_[i].data()); }
    // The cells of a field as shown.
    std::string shown(int i, int length) const {
        // The length counts screen cells, literals included: the two printer codes need 7 although
        // their buffer holds 6 characters.
        return session_->text(origin_row + specs_[i].row, origin_col + specs_[i].col, length);
    }
    // The corners given to rect_has_attr are inclusive, hence the - 1: ten cells from field column
    // 2 are screen columns 8 to 17.
    bool shown_in(int i, int length, kit::attribute attr) const {
        int row = origin_row + specs_[i].row, col = origin_col + specs_[i].col;
        return session_->rect_has_attr(row, col, row, col + length - 1, attr);
    }
    // Asserts the cursor is in field i at cell `cell` of the field as shown.
    void expect_cursor(int i, int cell) const {
        // Cells count from the field's left edge with literals included. In two_codes the input
        // position 3 is therefore cell 4, because the bar takes cell 3.
        EXPECT_EQ(session_->cursor_row(), origin_row + specs_[i].row) << session_->dump();
        EXPECT_EQ(session_->cursor_col(), origin_col + specs_[i].col + cell) << session_->dump();
    }
    // The value -1 marks a form that is still running, as an accepted form gives 0 and a cancelled
    // one 1. Before a second form is started in the same test, result_ has to be set back to -1.
    bool form_ended() const { return result_ != -1; }

    std::vector<field_spec> specs_;
    std::vector<std::vector<char>> buffers_;
    std::vector<std::vector<char>> snapshot_;  // the buffers as form_read found them
    int result_ = -1;
    int status_ = -1;
    // As the last member it is destroyed first, while the buffers and specs that its program
    // points into still exist.
    std::unique_ptr<harness::session> session_;
};

// Three fields: a name, a count and two printer codes.
std::vector<field_spec> three_fields() {
    // The "xyz" of the count must not reach the screen, since field_blank replaces it with two
    // blanks. The codes are stored as "12 034" and shown with a bar between the third and fourth
    // character.
    return {
        {1, 2, "**********", 10, "Smith"},
        {3, 2, "##", 2, "xyz", kit::field_blank},
        {5, 2, two_codes, 6, "12 034"},
    };
}

TEST_F(form_editing, shows_fields_with_literals_and_puts_the_cursor_in_the_first) {
    start(three_fields());
    EXPECT_EQ(shown(0, 10), "Smith     ");
    EXPECT_TRUE(shown_in(0, 10, edit_attr));
    EXPECT_EQ(shown(1, 2), "  ");
    EXPECT_TRUE(shown_in(1, 2, field_attr));
    // The string is written in two pieces because a hex escape swallows each hex digit that
    // follows it; in one piece the 0, 3 and 4 would become part of the escape.
    EXPECT_EQ(shown(2, 7),
              "12 \xB3"
              "034");
    EXPECT_TRUE(shown_in(2, 7, field_attr));
    expect_cursor(0, 0);
    // Mode 0 set the buffer to blanks before the form was read.
    EXPECT_EQ(std::string(snapshot_[1].data()), "  ");
    EXPECT_FALSE(form_ended());
}

TEST_F(form_editing, typing_overwrites_enter_moves_on_and_accepts_on_the_last_field) {
    start(three_fields());
    s().type("Jo");
    // Overwriting replaces two letters of "Smith" and leaves the other three: "Jo" and "ith" make
    // "Joith".
    EXPECT_EQ(shown(0, 10), "Joith     ");
    expect_cursor(0, 2);
    s().press(keys::enter);
    EXPECT_TRUE(shown_in(0, 10, field_attr));
    EXPECT_TRUE(shown_in(1, 2, edit_attr));
    expect_cursor(1, 0);
    s().type("7");
    s().press(keys::enter);
    expect_cursor(2, 0);
    EXPECT_FALSE(form_ended());
    // The cursor is in the last field now, so this Enter accepts the form instead of moving on.
    s().press(keys::enter);
    ASSERT_TRUE(form_ended());
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(buffer(0), "Joith     ");
    // The buffer comes back padded with blanks to the width of its field, here one digit and one
    // blank.
    EXPECT_EQ(buffer(1), "7 ");
    EXPECT_EQ(buffer(2), "12 034");
    // Nothing is being edited any more.
    EXPECT_TRUE(shown_in(0, 10, field_attr));
    EXPECT_TRUE(shown_in(2, 7, field_attr));
}

TEST_F(form_editing, typing_past_the_last_position_goes_on_into_the_next_field) {
    start(three_fields());
    s().press(keys::tab);
    // The count has two positions and takes '1' and '2'. The '0' falls into the next field, where
    // it overwrites the first character of "12 034".
    s().type("120");
    EXPECT_EQ(shown(1, 2), "12");
    EXPECT_EQ(shown(2, 7),
              "02 \xB3"
              "034");
    expect_cursor(2, 1);
    // Over the literal: position 3 is the cell after the bar.
    s().type("1 ");
    // Typing went on at position 1: the '1' replaced the '2' and the blank stayed a blank, which
    // gives "01 ". The next position is the one behind the bar, so the cursor skips cell 3.
    expect_cursor(2, 4);
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(2), "01 034");
}

TEST_F(form_editing, typing_past_the_last_position_of_the_last_field_stays_there_for_enter) {
    start(three_fields());
    s().press(keys::ctrl_end);
    // Six digits fill the field with "111222". The cursor cannot leave the last position, so the
    // three 3s overwrite one another there and the result is "111223".
    s().type("111222333");
    expect_cursor(2, 6);
    EXPECT_FALSE(form_ended());
    s().press(keys::enter);
    ASSERT_TRUE(form_ended());
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(buffer(0), "Smith     ");
    EXPECT_EQ(buffer(2), "111223");
}

TEST_F(form_editing, esc_restores_every_buffer_exactly) {
    start(three_fields());
    s().type("Xyz");
    // Together with "Xyz" these keys change all three fields, two of which have been left again by
    // the time Esc comes. Esc therefore has to undo the whole form and not just the field being
    // edited.
    s().press({keys::tab, key_for('4'), keys::tab, keys::ctrl_y});
    // Ctrl-Y blanks the input positions; the bar is a literal of the picture and stays.
    EXPECT_EQ(shown(2, 7), "   \xB3   ");
    s().press(keys::escape);
    ASSERT_TRUE(form_ended());
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(status_, kit::status_escape);
    EXPECT_EQ(buffers_, snapshot_);  // every byte, those after the NUL included
    EXPECT_EQ(shown(0, 10), "Smith     ");
    EXPECT_EQ(shown(2, 7),
              "12 \xB3"
              "034");
}

TEST_F(form_editing, ctrl_enter_accepts_at_once_with_every_buffer_blank_padded) {
    start({{1, 2, "**********", 10, "ab"}, {2, 2, "%%%%%", 5, "", kit::field_keep}});
    s().type("X");
    // The second field was not visited and began as an empty string, yet it too comes back filled
    // with blanks to its five positions.
    s().press(keys::ctrl_enter);
    ASSERT_TRUE(form_ended());
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(buffer(0), "Xb        ");
    EXPECT_EQ(buffer(1), "     ");
}

TEST_F(form_editing, insert_shifts_the_rest_right_with_a_block_cursor) {
    start({{1, 2, "**********", 10, "Smith"}, {2, 2, "####", 4, "1234"}});
    EXPECT_FALSE(s().terminal().last_frame().cursor_block);
    s().press(keys::insert);
    EXPECT_TRUE(s().terminal().last_frame().cursor_block);
    s().type("X");
    // The blanks at the end of the field make room, so "Smith" moves right as a whole. After the
    // second Insert key the 'Y' overwrites the 'S' at position 1, and "XSmith" becomes "XYmith".
    EXPECT_EQ(shown(0, 10), "XSmith    ");
    expect_cursor(0, 1);
    s().press(keys::insert);
    EXPECT_FALSE(s().terminal().last_frame().cursor_block);
    s().type("Y");
    EXPECT_EQ(shown(0, 10), "XYmith    ");
    // Inserting into a full field would push its last character out: refused.
    s().press({keys::tab, keys::insert});
    // A '5' fits the picture, so the full field is what stops it. Neither the text nor the cursor
    // may change.
    s().type("5");
    EXPECT_EQ(shown(1, 4), "1234");
    expect_cursor(1, 0);
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(1), "1234");
    // The form gives the normal cursor back.
    EXPECT_FALSE(s().terminal().last_frame().cursor_block);
}

TEST_F(form_editing, tab_shift_tab_ctrl_home_and_ctrl_end_choose_fields) {
    start(three_fields());
    struct step {
        kit::key_code key;
        int field;
    };
    // Tab goes from the last field round to the first, and Shift-Tab from the first to the last.
    const step steps[] = {
        {keys::tab, 1},       {keys::tab, 2},      {keys::tab, 0},       {keys::shift_tab, 2},
        {keys::shift_tab, 1}, {keys::ctrl_end, 2}, {keys::ctrl_home, 0},
    };
    for (const step& st : steps) {
        s().press(st.key);
        expect_cursor(st.field, 0);
        // Two cells is the width of the narrowest field, so the same check fits whichever field
        // the step leads to.
        EXPECT_TRUE(shown_in(st.field, 2, edit_attr));
    }
}

TEST_F(form_editing, up_and_down_go_to_the_nearest_field_above_or_below) {
    start({
        {1, 2, "**********", 10, ""},
        {1, 30, "*****", 5, ""},
        {4, 2, "***", 3, ""},
        {4, 28, "****", 4, ""},
        {7, 40, "**", 2, ""},
    });
    struct step {
        kit::key_code key;
        int field;
    };
    // The nearest row decides first and the column second. Down from column 30 picks column 28 and
    // not column 2; Up from column 40 in the lowest row stops at column 28 of the middle row,
    // although the top row has a field at column 30. With no field further up or down the cursor
    // stays, as in the first step and the second Down in field 4.
    const step steps[] = {
        {keys::up, 0},   {keys::tab, 1},  {keys::down, 3}, {keys::down, 4},
        {keys::down, 4}, {keys::up, 3},   {keys::up, 1},   {keys::ctrl_home, 0},
        {keys::down, 2}, {keys::down, 4}, {keys::up, 3},
    };
    for (const step& st : steps) {
        s().press(st.key);
        expect_cursor(st.field, 0);
    }
}

TEST_F(form_editing, left_and_right_move_on_into_the_neighbouring_fields) {
    start(three_fields());
    s().press(keys::right);
    expect_cursor(0, 1);
    s().press(keys::left);
    // The first Left went back to position 0; this one leaves the form's first field on its left
    // side.
    s().press(keys::left);
    expect_cursor(2, 6);  // before the first field: the last position of the last one
    s().press(keys::right);
    expect_cursor(0, 0);
    s().press(keys::end);
    // End put the cursor at position 5, behind "Smith". Four moves reach position 9 and the fifth
    // enters the next field, so blanks at the end of a field are walked through like text.
    s().press({keys::right, keys::right, keys::right, keys::right, keys::right});
    expect_cursor(1, 0);
    s().press(keys::left);
    expect_cursor(0, 9);
    // From position 9 of the name, two moves visit both positions of the count and three more
    // reach position 2 of the codes, the last cell before the bar.
    s().press({keys::right, keys::right, keys::right, keys::right, keys::right});
    expect_cursor(2, 2);
    s().press(keys::right);
    expect_cursor(2, 4);  // the literal bar is stepped over
    s().press(keys::left);
    expect_cursor(2, 2);
}

TEST_F(form_editing, home_and_end) {
    start({{1, 2, "**********", 10, "Smith"}, {2, 2, "####", 4, "1234"}, {3, 2, "###", 3, ""}});
    s().press(keys::end);
    // End goes one past the last character, where typing would append to the name.
    expect_cursor(0, 5);
    s().press(keys::home);
    expect_cursor(0, 0);
    s().press({keys::tab, keys::end});
    expect_cursor(1, 3);  // a full field: its last position
    s().press({keys::tab, keys::end});
    expect_cursor(2, 0);  // an empty field: its start
}

TEST_F(form_editing, ctrl_left_and_ctrl_right_move_by_words) {
    start({{1, 2, "**********", 10, "ab cd  ef"}});
    // In "ab cd  ef" the words start at 0, 3 and 7. After the last word the cursor goes to 9, just
    // behind "ef", and stays there. On the way back the stops are the word starts, and 0 holds.
    const int right_stops[] = {3, 7, 9, 9};
    for (int stop : right_stops) {
        s().press(keys::ctrl_right);
        expect_cursor(0, stop);
    }
    const int left_stops[] = {7, 3, 0, 0};
    for (int stop : left_stops) {
        s().press(keys::ctrl_left);
        expect_cursor(0, stop);
    }
}

// One deletion in the text "ab cd  ef": the moves place the cursor, the key deletes, and the text
// and cursor are what must be left.
struct delete_case {
    const char* name;
    std::vector<kit::key_code> moves;  // from the start of the field
    kit::key_code key;
    const char* text;
    int cursor;
};

TEST_F(form_editing, deleting_characters_and_words) {
    // Two Ctrl-Right lead to position 7, from where Ctrl-Backspace removes "cd" and both blanks
    // back to position 3. From position 4, inside the word, it takes just the 'c'. Ctrl-T does the
    // same forwards, from the cursor to the start of the next word, and Ctrl-U blanks everything
    // from the cursor to the end of the field.
    const delete_case cases[] = {
        {"Del", {keys::ctrl_right}, keys::del, "ab d  ef  ", 3},
        {"Del at the end", {keys::end}, keys::del, "ab cd  ef ", 9},
        {"Backspace", {keys::ctrl_right}, keys::backspace, "abcd  ef  ", 2},
        {"Backspace at the start", {}, keys::backspace, "ab cd  ef ", 0},
        {"Ctrl-Backspace",
         {keys::ctrl_right, keys::ctrl_right},
         keys::ctrl_backspace,
         "ab ef     ",
         3},
        {"Ctrl-Backspace inside a word",
         {keys::ctrl_right, keys::right},
         keys::ctrl_backspace,
         "ab d  ef  ",
         3},
        {"Ctrl-T", {keys::ctrl_right}, keys::ctrl_t, "ab ef     ", 3},
        {"Ctrl-T at the start", {}, keys::ctrl_t, "cd  ef    ", 0},
        {"Ctrl-U", {keys::ctrl_right, keys::right}, keys::ctrl_u, "ab c      ", 4},
    };
    for (const delete_case& c : cases) {
        SCOPED_TRACE(c.name);
        buffers_.clear();
        start({{1, 2, "**********", 10, "ab cd  ef"}});
        for (kit::key_code key : c.moves)
            s().queue(key);
        s().press(c.key);
        EXPECT_EQ(shown(0, 10), c.text);
        expect_cursor(0, c.cursor);
        s().press(keys::ctrl_enter);
        EXPECT_EQ(buffer(0), c.text);
        // The session has to go before the next round clears buffers_, because its program holds
        // pointers into them.
        session_.reset();
        result_ = -1;
    }
}

TEST_F(form_editing, ctrl_y_blanks_the_rest_of_the_field_and_every_later_field) {
    start({{1, 2, "*****", 5, "first"},
           {2, 2, "*****", 5, "secnd"},
           {3, 2, "*****", 5, "third"},
           {4, 2, "*****", 5, "forth"}});
    // The cursor stands at position 2 of "secnd", so "se" survives. The field before it keeps its
    // text, while the two after it are blanked from their start.
    s().press({keys::tab, keys::right, keys::right, keys::ctrl_y});
    EXPECT_EQ(shown(0, 5), "first");
    EXPECT_EQ(shown(1, 5), "se   ");
    EXPECT_EQ(shown(2, 5), "     ");
    EXPECT_EQ(shown(3, 5), "     ");
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(0), "first");
    EXPECT_EQ(buffer(1), "se   ");
    EXPECT_EQ(buffer(3), "     ");
}

TEST_F(form_editing, ctrl_r_restores_the_field_from_before_the_form) {
    start(three_fields());
    s().type("XYZ");
    // The name is left and entered again before Ctrl-R, so the text that comes back must be the
    // one from before the form and not the one found on re-entry. The '5' stays, as Ctrl-R works
    // on the current field alone.
    s().press({keys::tab, key_for('5'), keys::shift_tab, keys::ctrl_r});
    EXPECT_EQ(shown(0, 10), "Smith     ");
    EXPECT_EQ(shown(1, 2), "5 ");
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(0), "Smith     ");
    EXPECT_EQ(buffer(1), "5 ");
}

TEST_F(form_editing, characters_are_tested_against_the_picture) {
    start({{1, 2, "%%", 2, ""}, {2, 2, "<YNyn>", 1, ""}, {3, 2, "*****", 5, ""}});
    s().type("a 7");  // a letter is refused, a blank is taken
    EXPECT_EQ(shown(0, 2), " 7");
    s().type("xQY");
    EXPECT_EQ(shown(1, 1), "Y");
    // The accepted 'Y' filled the field's single position and moved the cursor on, so Shift-Tab is
    // needed to come back to it.
    s().press(keys::shift_tab);
    s().type("n");
    EXPECT_EQ(shown(1, 1), "n");
    s().press(keys::shift_tab);
    s().type(" ");  // a blank fits every position of a form, whatever the picture says
    EXPECT_EQ(shown(1, 1), " ");
    // A control key and Ctrl-letters store nothing.
    s().press({0x1E01, 0x0E7F, 0x2F16});
    EXPECT_EQ(shown(2, 5), "     ");
    expect_cursor(2, 0);
    // A code page 437 character (é, ß, a box line, as Alt with the keypad's digits gives them)
    // fits where any printable character does, and nowhere else.
    s().press({0x0082, 0x00E1, 0x00B3});
    // These two fill the five positions after the three characters above. The cursor stays in this
    // last field, so the Tab that follows wraps round to the first one, whose digit positions
    // refuse 0x81.
    s().type("~a");
    s().press({keys::tab, 0x0081});
    EXPECT_EQ(shown(0, 2), " 7");
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(0), " 7");
    EXPECT_EQ(buffer(1), " ");
    EXPECT_EQ(buffer(2), "\x82\xE1\xB3~a");
}

// The typed text may hold characters that the picture refuses. They store nothing and leave the
// cursor where it is, so the next character is tried at the same position.
struct picture_case {
    std::string picture;
    int width;
    std::string typed;
    std::string stored;  // the buffer once the form is accepted
    std::string shown;   // the field's cells, literals included (empty: as stored)
};

// The source has 56 characters, and substr quietly returns fewer when asked for more. A longer
// text would then no longer fill its field; the longest one in use is 39.
std::string text_of_length(int length) {
    const std::string source = "The quick brown fox, jumps over the lazy dog! 0123456789";
    return source.substr(0, std::size_t(length));
}

// The text has as many characters as the picture has stars, so it is stored as typed with no
// padding, and the empty last member says that the screen shows the same.
picture_case text_case(int length) {
    const std::string text = text_of_length(length);
    return {std::string(std::size_t(length), '*'), length, text, text, ""};
}

// The pieces are joined as neighbouring string literals. The line character has to remain a
// literal of its own, or digits behind it would be read as part of its hex escape.
#define BAR "'\xB3'"
#define GROUP "<012 >%%"
#define LINE "\xB3"

// Every picture the program uses, typed into a form: what each position takes, blanks
// taken everywhere, and the printer code groups with the literal bar stepped over.
const picture_case program_pictures[] = {
    text_case(9),
    text_case(10),
    text_case(25),
    text_case(26),
    text_case(28),
    text_case(29),
    text_case(30),
    text_case(39),
    {"##", 2, "a4", "4 ", ""},
    {"####", 4, "1x2 3", "12 3", ""},
    {"%", 1, "z7", "7", ""},
    {"%%", 2, "a 5", " 5", ""},
    {"%%%", 3, "1-2", "12 ", ""},
    {"%%%%", 4, "9.87", "987 ", ""},
    {"%%%%%", 5, "12345", "12345", ""},
    {"%%%%%%%%%%%%", 12, "12,345 67890", "12345 67890 ", ""},
    {"WWW", 3, "t/x", "tx ", ""},
    {"WWW", 3, "*?;", "*? ", ""},
    {"<YNyn>", 1, "xn", "n", ""},
    {"<YNyn>", 1, "qY", "Y", ""},
    {"<123>", 1, "03", "3", ""},
    {"<12>", 1, "31", "1", ""},
    {"<123456789>< 1234567890>", 2, "05", "5 ", ""},
    {"<123456789>< 1234567890>", 2, "20", "20", ""},
    {"<1234567890>< 1234567890>", 2, "x09", "09", ""},
    {GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP, 15, "2991 030  12", "2991 00  12    ",
     "299" LINE "1 0" LINE "0  " LINE "12 " LINE "   "},
    {GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP BAR GROUP, 27,
     "000111222 99 99 99100200299", "000111222 99 99 99100200299",
     "000" LINE "111" LINE "222" LINE " 99" LINE " 99" LINE " 99" LINE "100" LINE "200" LINE "299"},
};

#undef BAR
#undef GROUP
#undef LINE

TEST_F(form_editing, every_program_picture_stores_what_its_positions_take) {
    for (const picture_case& c : program_pictures) {
        SCOPED_TRACE(c.picture + " typed \"" + c.typed + "\"");
        buffers_.clear();
        start({{1, 2, c.picture, c.width, ""}});
        // A lone field is also the last one, so accepted characters beyond its width would
        // overwrite the final position; the rows type no more than fit. In "2991 030  12" the '3'
        // meets a position that takes 0, 1, 2 or a blank and is refused, so the following '0'
        // lands there and the groups become "299", "1 0", "0  ", "12 " and three blanks.
        s().type(c.typed);
        s().press(keys::ctrl_enter);
        ASSERT_TRUE(form_ended());
        EXPECT_EQ(result_, 0);
        EXPECT_EQ(buffer(0), c.stored);
        const std::string& shown_cells = c.shown.empty() ? c.stored : c.shown;
        EXPECT_EQ(shown(0, int(shown_cells.size())), shown_cells);
        session_.reset();
        result_ = -1;
    }
}

TEST_F(form_editing, conversion_and_password_positions) {
    start({{1, 2, "LLLL", 4, ""},
           {2, 2, "UUUU", 4, ""},
           {3, 2, "MMMMMMMM", 8, ""},
           {4, 2, "PPP", 3, ""}});
    // The first three texts fill their fields exactly, which moves the cursor on without a Tab.
    s().type("AbCd");
    s().type("AbCd");
    s().type("ab cD ef");
    s().type("x9");
    // Password positions show blanks while the buffer receives what was typed.
    EXPECT_EQ(shown(3, 3), "   ");
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(0), "abcd");
    EXPECT_EQ(buffer(1), "ABCD");
    // The first letter of a word is raised and the others stay as typed: "cD" turns into "CD" and
    // "ef" into "Ef".
    EXPECT_EQ(buffer(2), "Ab CD Ef");
    EXPECT_EQ(buffer(3), "x9 ");
}

TEST_F(form_editing, mode_two_enters_after_the_text_and_a_typed_character_clears_it) {
    start({{1, 2, "**********", 10, "Smith", kit::field_keep_clear_on_type},
           {2, 2, "**********", 10, "Jones", kit::field_keep_clear_on_type},
           {3, 2, "##", 2, "12", kit::field_keep_clear_on_type}});
    // In this mode the cursor enters behind the text, at position 5 after "Smith", yet the first
    // accepted character clears the field and goes to position 0.
    expect_cursor(0, 5);
    s().type("K");
    EXPECT_EQ(shown(0, 10), "K         ");
    expect_cursor(0, 1);
    // The clearing happens once per entry, so these letters follow the 'K'.
    s().type("im");
    EXPECT_EQ(shown(0, 10), "Kim       ");
    // A moving key first: the text stays.
    s().press({keys::tab, keys::left});
    // Tab entered behind "Jones" at position 5 and Left went back to 4, where the 'z' overwrites
    // the 's'.
    s().type("z");
    EXPECT_EQ(shown(1, 10), "Jonez     ");
    // A refused character does not clear the field.
    s().press(keys::tab);
    // A full field has no position behind its text, so the cursor enters on the last one.
    expect_cursor(2, 1);
    s().type("a");
    EXPECT_EQ(shown(2, 2), "12");
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(0), "Kim       ");
    EXPECT_EQ(buffer(1), "Jonez     ");
    EXPECT_EQ(buffer(2), "12");
}

TEST_F(form_editing, the_fields_help_category_is_current_while_it_is_edited) {
    std::vector<kit::help_category> seen;
    start({{1, 2, "***", 3, "", kit::field_keep, 7}, {2, 2, "***", 3, "", kit::field_keep, 9}},
          [&] {
              // A value that differs from both fields' categories, so the check at the end can
              // tell a category that was put back from one a field left behind.
              kit::set_help_category(3);
              kit::set_on_key(
                  keys::function_key(5), [&] { seen.push_back(kit::current_help_category()); }, 0);
          });
    s().press({keys::function_key(5), keys::tab, keys::function_key(5)});
    EXPECT_EQ(seen, (std::vector<kit::help_category>{7, 9}));
    s().press(keys::escape);
    ASSERT_TRUE(form_ended());
    s().press(keys::escape);  // ends the program's wait_key; the category is back
    EXPECT_EQ(kit::current_help_category(), 3);
}

TEST_F(form_editing, bound_keys_and_hot_keys_never_reach_the_form) {
    int bound_runs = 0, hot_runs = 0;
    start({{1, 2, "*****", 5, "Smith"}}, [&] {
        kit::set_on_key(
            keys::ctrl_r, [&] { ++bound_runs; }, 0);
        kit::set_hot_key_lookup([&](kit::key_code key) {
            // Returning true takes the key away from the form; false lets it go on.
            if (key != keys::ctrl_u) return false;
            ++hot_runs;
            return true;
        });
    });
    s().type("X");
    // Had they reached the form, Ctrl-R would have brought back "Smith" and Ctrl-U would have
    // blanked everything after the 'X'. The text "Xmith" shows that neither did.
    s().press({keys::ctrl_r, keys::ctrl_u});
    EXPECT_EQ(bound_runs, 1);
    EXPECT_EQ(hot_runs, 1);
    EXPECT_EQ(shown(0, 5), "Xmith");
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(0), "Xmith");
}

TEST_F(form_editing, a_form_run_from_a_key_handler_inside_a_form_has_its_own_state) {
    // Three positions and the NUL. field_blank wipes "old" before the inner form is read.
    char inner[4] = "old";
    int inner_result = -1;
    start({{1, 2, "*******", 7, "Smith"}, {2, 2, "##", 2, "42"}}, [&] {
        kit::set_on_key(
            keys::function_key(2),
            [&] {
                kit::open_window({.top = 18,
                                  .left = 10,
                                  .bottom = 22,
                                  .right = 40,
                                  .border = kit::border_double,
                                  .border_attr = 0x30,
                                  .text_attr = 0x30});
                // The outer form is still inside its form_read at this point, so the two forms are
                // open at the same time.
                kit::form_begin(0x30, 0x03);
                kit::form_field({.row = 1,
                                 .col = 1,
                                 .buffer = inner,
                                 .picture = "***",
                                 .mode = kit::field_blank});
                inner_result = kit::form_read();
                kit::close_window();
            },
            0);
    });
    s().press({keys::insert, key_for('Q'), keys::function_key(2)});
    // The inner window's text area starts at row 19, column 11, and its field lies one row and one
    // column further in.
    EXPECT_EQ(s().cursor_row(), 20);
    EXPECT_EQ(s().cursor_col(), 12);
    EXPECT_FALSE(s().terminal().last_frame().cursor_block);  // the inner form overwrites
    s().type("in");
    s().press(keys::enter);
    EXPECT_EQ(inner_result, 0);
    EXPECT_EQ(std::string(inner), "in ");
    // The outer form goes on where it was, still in insert mode.
    expect_cursor(0, 1);
    EXPECT_TRUE(s().terminal().last_frame().cursor_block);
    // Still inserting, the 'R' goes behind the 'Q' and pushes "Smith" on, which fills the seven
    // positions exactly. The two Enters then leave the first field and accept on the second.
    s().type("R");
    s().press({keys::enter, keys::enter});
    ASSERT_TRUE(form_ended());
    EXPECT_EQ(buffer(0), "QRSmith");
    EXPECT_EQ(buffer(1), "42");
}

TEST_F(form_editing, a_form_goes_on_in_its_own_window_after_a_key_handler_raised_another) {
    start({{1, 2, "*****", 5, "Smith"}}, [&] {
        kit::window_handle form_window = kit::active_window();
        // This window lies over the form's field, so whichever of the two is on top decides what
        // the cells show. It is sent below again before the form starts, and F3 raises it in the
        // middle of the editing.
        kit::window_handle other = kit::open_window(single_window({.top = origin_row,
                                                                   .left = origin_col,
                                                                   .bottom = origin_row + 3,
                                                                   .right = origin_col + 20},
                                                                  0x4F));
        kit::activate_window(form_window);
        kit::set_on_key(
            keys::function_key(3), [other] { kit::activate_window(other); }, 0);
    });
    s().type("X");
    s().press({keys::function_key(3), key_for('Y')});
    EXPECT_EQ(shown(0, 5), "XYith") << s().dump();
    EXPECT_EQ(s().cell(win_top, win_left).ch, 0xDA) << "the form's window is on top again";
    expect_cursor(0, 2);
    s().press(keys::ctrl_enter);
    EXPECT_EQ(buffer(0), "XYith");
}

TEST_F(form_editing, a_form_whose_window_is_closed_under_it_ends_cancelled) {
    start({{1, 2, "*****", 5, "Smith"}}, [&] {
        kit::set_on_key(
            keys::function_key(3), [] { kit::close_window(); }, 0);
    });
    s().type("XY");
    // The handler consumes its key; the form sees the window gone at the next key.
    s().press({keys::function_key(3), key_for('Z')});
    ASSERT_TRUE(form_ended());
    // The result is the same as after Esc, and the status tells the two apart. The typed "XY" is
    // undone as well.
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(status_, kit::status_no_active_window);
    EXPECT_EQ(buffers_, snapshot_);
}

TEST(form_status, refusals_give_their_status_codes) {
    // Pairs of a label and a number. A read enters its return value first and its status second
    // under the same label, which is why two labels appear twice in a row.
    std::vector<std::pair<std::string, int>> seen;
    std::vector<char> buffer(6, 'q');
    std::vector<char> wide(81, 'q');
    harness::session session([&] {
        auto record = [&](const char* what) { seen.push_back({what, kit::kit_status()}); };
        kit::form_begin(0x1F, 0x03);
        record("begin without a window");
        kit::form_field(
            {.row = 0, .col = 0, .buffer = buffer.data(), .picture = "#####", .mode = 0});
        record("field without a form");
        seen.push_back({"read without a form", kit::form_read()});
        record("read without a form");

        kit::open_window(
            single_window({.top = 0, .left = 0, .bottom = 6, .right = 20}));  // 5 rows, 19 columns
        kit::form_begin(0x1F, 0x03);
        record("begin");
        seen.push_back({"read without fields", kit::form_read()});
        record("read without fields");

        kit::form_begin(0x1F, 0x03);
        // A stray letter, pictures without an input position (empty, or just a literal), a quote
        // and a set left open, and dots. Each is refused with the same status.
        const char* bad_pictures[] = {"#a", "", "'abc'", "'abc", "<12", "##..#"};
        for (const char* picture : bad_pictures) {
            kit::form_field(
                {.row = 0, .col = 0, .buffer = buffer.data(), .picture = picture, .mode = 1});
            record("bad picture");
        }
        kit::form_field(
            {.row = 0, .col = 0, .buffer = buffer.data(), .picture = nullptr, .mode = 1});
        record("bad picture");
        // A null buffer is reported with the same status as a bad picture.
        kit::form_field({.row = 0, .col = 0, .buffer = nullptr, .picture = "#####", .mode = 1});
        record("bad picture");
        kit::form_field(
            {.row = -1, .col = 0, .buffer = buffer.data(), .picture = "#####", .mode = 1});
        record("outside");
        kit::form_field(
            {.row = 5, .col = 0, .buffer = buffer.data(), .picture = "#####", .mode = 1});
        record("outside");
        // The text area has columns 0 to 18. Five cells from column 15 would end at 19, one too
        // far, whereas from column 14 they end at 18, which is the case that fits below.
        kit::form_field(
            {.row = 0, .col = 15, .buffer = buffer.data(), .picture = "#####", .mode = 1});
        record("outside");
        kit::form_field(
            {.row = 0, .col = -1, .buffer = buffer.data(), .picture = "#####", .mode = 1});
        record("outside");
        // The temporary string lives until the end of this statement, so the pointer is valid for
        // the call. Mode 0 would blank the buffer, and the check on wide shows that the refusal
        // comes before that.
        kit::form_field({.row = 0,
                         .col = 0,
                         .buffer = wide.data(),
                         .picture = std::string(80, '*').c_str(),
                         .mode = 0});
        record("outside");
        kit::form_field(
            {.row = 4, .col = 14, .buffer = buffer.data(), .picture = "#####", .mode = 1});
        record("fits");
        kit::close_window();
        kit::form_field(
            {.row = 0, .col = 0, .buffer = buffer.data(), .picture = "#####", .mode = 1});
        record("window gone");
        return 0;
    });
    // The refused reads return at once, so the program runs to its end without a key being
    // pressed.
    ASSERT_TRUE(session.finished());
    // The codes are written as plain numbers, so a change in the value of a status constant shows
    // up here.
    const std::vector<std::pair<std::string, int>> expected = {
        {"begin without a window", 4},
        {"field without a form", 19},
        {"read without a form", 1},
        {"read without a form", 19},
        {"begin", 0},
        {"read without fields", 1},
        {"read without fields", 7},
        {"bad picture", 6},
        {"bad picture", 6},
        {"bad picture", 6},
        {"bad picture", 6},
        {"bad picture", 6},
        {"bad picture", 6},
        {"bad picture", 6},
        {"bad picture", 6},
        {"outside", 5},
        {"outside", 5},
        {"outside", 5},
        {"outside", 5},
        {"outside", 5},
        {"fits", 0},
        {"window gone", 4},
    };
    EXPECT_EQ(seen, expected);
    // No refused field touched its buffer; the one that fit kept its text (mode 1).
    EXPECT_EQ(buffer, std::vector<char>(6, 'q'));
    EXPECT_EQ(wide, std::vector<char>(81, 'q'));
}

}  // namespace
