// A playing macro shows its steps: the screen reaches the terminal as the played keys are read,
// a frame per key when the playback pauses between keys, and at least every 50 ms of the
// clock when the keys come faster.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/label_screen.h"

namespace {

namespace keys = kit::keys;
using harness::key_for;

constexpr kit::key_code next_label_key = keys::function_key(4);

// What one presented frame showed: the clock's time and the label number in the label window.
struct shown_frame {
    std::int64_t at_ms;
    int label;
};

class playback_frames : public database_test::label_screen {
  protected:
    // Slot 1 records `count` presses of the next-label key; the recording's own keys move
    // through the labels, so the tests jump back to label 1 afterwards.
    void record_next_label_macro(int count) {
        s().press(keys::ctrl_r);
        s().press(keys::enter);
        s().type("Forward");
        s().press(keys::enter);
        s().press(key_for(' '));
        for (int i = 0; i < count; ++i)
            s().press(next_label_key);
        s().press(keys::ctrl_r);
        s().press(key_for(' '));
    }
    // Adjust playback speed: the beep and its tone as they are, the pause after each key.
    void set_pause(const std::string& pause_ms) {
        s().press({keys::escape, keys::escape, key_for('m'), key_for('a')});
        s().press(keys::ctrl_u);
        s().type("5");
        s().press(keys::enter);
        s().press(keys::ctrl_u);
        s().type("2100");
        s().press(keys::ctrl_u);
        s().type(pause_ms);
        s().press(keys::enter);
    }
    // Plays slot 1 with its hot key and gives back each frame presented until it settles.
    std::vector<shown_frame> play() {
        std::vector<shown_frame> frames;
        harness::fake_clock& clock = s().clock();
        s().terminal().on_present = [&](const platform::screen_frame& frame) {
            std::string digits;
            for (int col = 0; col < 6; ++col)
                digits += char(
                    frame.at(database_test::label_row, database_test::label_col + 10 + col).ch);
            const std::size_t first = digits.find_first_not_of(' ');
            frames.push_back({clock.monotonic_ms(),
                              first == std::string::npos ? 0 : std::stoi(digits.substr(first))});
        };
        s().press(keys::ctrl_function_key(1));
        s().terminal().on_present = nullptr;
        return frames;
    }
};

TEST_F(playback_frames, a_pause_between_keys_shows_every_label_on_the_way) {
    start_loaded(20);
    record_next_label_macro(10);
    set_pause("200");
    jump_to("1");
    ASSERT_EQ(number(), "     1") << s().dump();

    const std::vector<shown_frame> frames = play();
    EXPECT_EQ(number(), "    11") << s().dump();
    std::vector<int> labels;
    for (const shown_frame& f : frames) {
        if (f.label == 1 && labels.empty()) continue;  // the screen before the first key
        if (labels.empty() || labels.back() != f.label) labels.push_back(f.label);
    }
    std::vector<int> expected;
    for (int n = 2; n <= 11; ++n)
        expected.push_back(n);
    EXPECT_EQ(labels, expected);
}

TEST_F(playback_frames, fast_keys_show_a_frame_at_least_every_50_ms_but_not_one_per_key) {
    start_loaded(40);
    record_next_label_macro(30);
    set_pause("10");  // with the 5 ms beep, a key every 15 ms
    jump_to("1");
    ASSERT_EQ(number(), "     1") << s().dump();

    const std::int64_t started = s().clock().monotonic_ms();
    const std::vector<shown_frame> frames = play();
    EXPECT_EQ(number(), "    31") << s().dump();
    ASSERT_FALSE(frames.empty());
    std::int64_t last = started;
    for (const shown_frame& f : frames) {
        EXPECT_LE(f.at_ms - last, 50 + 15) << "a frame at label " << f.label;
        last = f.at_ms;
    }
    EXPECT_EQ(frames.back().label, 31);
    EXPECT_LT(frames.size(), 30u);
    EXPECT_GT(frames.size(), 3u);
}

}  // namespace
