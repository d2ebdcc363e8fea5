// The playback parameters: the form of Adjust playback speed, the 16-bit values it stores,
// and the beep and pause after each played key (and the click after each recorded one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro_session.h"
#include "macros/playback_speed.h"

namespace {

using namespace macro_test;
using harness::key_for;
using sounds = std::vector<std::string>;

// The form's window has its interior from row 9, column 21; the fields stand in column 32.
constexpr int field_row = 9 + 4, field_col = 21 + 32;

class playback_speed : public macro_screen {
  protected:
    void open_form() {
        s().press(key_for('m'));  // the Macros menu
        s().press(key_for('a'));  // Adjust playback speed
    }
    // Blanks the field under the cursor and types the text; a text that fills the field moves
    // on to the next field by itself, a shorter one with Enter.
    void enter_field(const std::string& text, std::size_t width) {
        s().press(keys::ctrl_u);
        s().type(text);
        if (text.size() < width) s().press(keys::enter);
    }
};

TEST_F(playback_speed, the_form_shows_the_parameters_and_stores_what_is_typed_in_16_bits) {
    start({{1, "One"}}, {{1, {keys::right}}});
    open_form();
    EXPECT_EQ(s().text(field_row - 3, 22, 29), "          Playback parameters") << s().dump();
    EXPECT_EQ(s().text(field_row, 22, 36), "  Beep duration (Milliseconds):5    ");
    EXPECT_EQ(s().text(field_row + 1, field_col, 4), "2100");
    EXPECT_EQ(s().text(field_row + 2, 22, 36), "  Pause         (Milliseconds):0    ");
    EXPECT_EQ(s().attr(field_row + 1, field_col), 0x70);
    enter_field("70000", 5);
    enter_field("10", 4);
    enter_field("3", 5);
    EXPECT_FALSE(screen_shows("Playback parameters"));
    EXPECT_EQ(state().macros.beep_duration, 4464);
    EXPECT_EQ(state().macros.beep_frequency, 10);
    EXPECT_EQ(state().macros.key_pause, 3);

    // Below 19 Hz no tone sounds, but the beep's time still passes.
    const std::size_t before = s().speaker().events().size();
    s().press(keys::ctrl_function_key(1));
    const sounds events = s().speaker().events();
    EXPECT_EQ(sounds(events.begin() + before, events.end()), (sounds{"wait 4464", "wait 3"}));
}

TEST_F(playback_speed, esc_leaves_the_parameters_as_they_were) {
    start();
    open_form();
    s().press(keys::ctrl_u);
    s().type("9");
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("Playback parameters"));
    EXPECT_EQ(state().macros.beep_duration, 5);
    EXPECT_EQ(state().macros.beep_frequency, 2100);
    EXPECT_EQ(state().macros.key_pause, 0);
}

TEST_F(playback_speed, each_played_key_beeps_and_each_recorded_key_clicks) {
    start({{1, "One"}}, {{1, {keys::right, keys::right}}});
    s().press(keys::ctrl_function_key(1));
    const sounds beep = {"on 2100", "wait 5", "off", "wait 0"};
    sounds expected = beep;
    expected.insert(expected.end(), beep.begin(), beep.end());
    EXPECT_EQ(s().speaker().events(), expected);

    begin_recording(2, "Two");
    type_recorded({keys::right});
    const sounds click = {"on 1900", "wait 15", "off"};
    expected.insert(expected.end(), click.begin(), click.end());
    EXPECT_EQ(s().speaker().events(), expected);
}

struct number_case {
    const char* text;
    std::uint16_t value;
};

TEST(playback_parameters, a_field_gives_the_number_it_begins_with_in_16_bits) {
    const number_case cases[] = {
        {"70000", 4464}, {"65535", 65535}, {"65536", 0}, {"99999", 34463},
        {"   12", 12},   {"1 2  ", 1},     {"     ", 0}, {"", 0},
    };
    for (const number_case& c : cases)
        EXPECT_EQ(macros::field_number(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
