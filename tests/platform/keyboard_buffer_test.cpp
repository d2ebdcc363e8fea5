// The PC keyboard buffer over a source of typed keys: 15 keys, nothing lost when it is full.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/keyboard.h"

namespace {

using platform::input_event;
using platform::key_code;

// Keys "typed" ahead, handed out one poll at a time.
class typed_keys : public platform::input_source {
  public:
    void type(std::initializer_list<key_code> keys) {
        for (key_code key : keys) {
            input_event event;
            event.key = key;
            events_.push_back(event);
        }
    }
    // Codes run upwards from `first`: type_range(0x1000, 3) queues 0x1000, 0x1001 and 0x1002. A
    // count of zero queues nothing.
    void type_range(key_code first, int count) {
        for (int i = 0; i < count; ++i)
            type({key_code(first + i)});
    }
    // Mouse reports share one queue with the keys, so poll() hands both out in the order they were
    // added.
    void move_mouse(const platform::mouse_report& report) {
        input_event event;
        event.type = input_event::kind::mouse;
        event.mouse = report;
        events_.push_back(event);
    }
    // Counts events not yet polled, mouse reports included; the tests use it to see how much the
    // keyboard has taken.
    std::size_t unread() const { return events_.size(); }

    // An empty queue gives nullopt at once, so a test can't hang here waiting for input.
    std::optional<input_event> poll() override {
        if (events_.empty()) return std::nullopt;
        input_event event = events_.front();
        events_.pop_front();
        return event;
    }
    // Returns at once: nothing could arrive during a wait, as the test itself queues every event.
    void wait(int) override {}
    int shift_state() override { return 0; }
    bool mouse_present() override { return true; }
    void enable_mouse(bool) override {}

  private:
    std::deque<input_event> events_;
};

// Can return more than a bufferful, because reading makes room for keys still in the source.
std::vector<key_code> read_all(platform::keyboard& keyboard) {
    std::vector<key_code> keys;
    while (keyboard.key_waiting())
        keys.push_back(keyboard.read_key());
    return keys;
}

// Builds the same sequence that type_range() queues, for use as the expected result.
std::vector<key_code> numbered(key_code first, int count) {
    std::vector<key_code> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(key_code(first + i));
    return keys;
}

TEST(keyboard_buffer, holds_fifteen_keys_and_leaves_the_rest_in_the_source) {
    typed_keys source;
    platform::keyboard keyboard(source);
    source.type_range(0x1E61, 20);
    EXPECT_TRUE(keyboard.key_waiting());
    // Asking for a waiting key has moved 15 of the 20 across, which leaves 5.
    EXPECT_EQ(source.unread(), 5u);
    EXPECT_EQ(read_all(keyboard), numbered(0x1E61, 20));  // in order, none lost
    // With buffer and source both empty, read_key() answers 0.
    EXPECT_EQ(keyboard.read_key(), 0);
}

TEST(keyboard_buffer, full_buffer_refuses_an_appended_key_until_there_is_room) {
    typed_keys source;
    platform::keyboard keyboard(source);
    // One key more than the buffer holds, so 0x100F stays behind in the source.
    source.type_range(0x1000, 16);
    EXPECT_FALSE(keyboard.append_key(0x2E63));
    EXPECT_EQ(keyboard.read_key(), 0x1000);
    // The key still waiting in the source was typed first, so it takes the free place.
    EXPECT_FALSE(keyboard.append_key(0x2E63));
    // The refused append still moved 0x100F into the buffer, which is why it was full again.
    EXPECT_EQ(source.unread(), 0u);
    EXPECT_EQ(keyboard.read_key(), 0x1001);
    EXPECT_TRUE(keyboard.append_key(0x2E63));
    // 0x1002 to 0x100F are the 14 typed keys left; the appended one makes 15.
    std::vector<key_code> expected = numbered(0x1002, 14);
    expected.push_back(0x2E63);
    EXPECT_EQ(read_all(keyboard), expected);
}

TEST(keyboard_buffer, appended_keys_follow_the_typed_ones) {
    typed_keys source;
    platform::keyboard keyboard(source);
    source.type({0x1E61, 0x3062});
    // Nothing has polled the source yet, so the append itself has to fetch the typed keys first to
    // keep the order.
    EXPECT_TRUE(keyboard.append_key(0x2E63));
    EXPECT_EQ(read_all(keyboard), (std::vector<key_code>{0x1E61, 0x3062, 0x2E63}));
}

// The key the recording takes out goes back in front of the keys that came with it.
TEST(keyboard_buffer, a_key_put_back_is_read_before_the_keys_waiting_behind_it) {
    typed_keys source;
    platform::keyboard keyboard(source);
    source.type({1, 2, 3});
    ASSERT_EQ(keyboard.read_key(), 1);
    EXPECT_TRUE(keyboard.put_back(1));
    source.type({4});
    EXPECT_EQ(read_all(keyboard), (std::vector<key_code>{1, 2, 3, 4}));

    source.type_range(100, 15);
    // This call brings the 15 keys into the buffer, so that the put-back below meets a full one.
    ASSERT_TRUE(keyboard.key_waiting());
    EXPECT_FALSE(keyboard.put_back(99));
    EXPECT_EQ(read_all(keyboard), numbered(100, 15));
}

TEST(keyboard_buffer, discard_drops_the_buffer_and_the_unread_source_keys) {
    typed_keys source;
    platform::keyboard keyboard(source);
    // 20 keys leave 15 in the buffer and 5 in the source, so discard() has both to empty.
    source.type_range(0x1000, 20);
    EXPECT_TRUE(keyboard.key_waiting());
    keyboard.discard();
    EXPECT_EQ(source.unread(), 0u);
    EXPECT_FALSE(keyboard.key_waiting());
    // Keys typed after a discard arrive as usual.
    source.type({0x1E61});
    EXPECT_EQ(read_all(keyboard), std::vector<key_code>{0x1E61});
}

TEST(keyboard_buffer, mouse_reports_keep_presses_until_forgotten) {
    typed_keys source;
    platform::keyboard keyboard(source);
    platform::mouse_report press;
    press.row = 3;
    press.col = 7;
    press.left_pressed = true;
    press.left_down = true;
    platform::mouse_report move;
    move.row = 4;
    move.col = 9;
    source.move_mouse(press);
    source.move_mouse(move);
    EXPECT_FALSE(keyboard.key_waiting());  // mouse reports are not keys
    // The position is that of the latest report, while the press from the earlier one is still
    // set.
    EXPECT_EQ(keyboard.mouse().row, 4);
    EXPECT_EQ(keyboard.mouse().col, 9);
    EXPECT_TRUE(keyboard.mouse().left_pressed);
    keyboard.forget_mouse_presses();
    EXPECT_FALSE(keyboard.mouse().left_pressed);
}

}  // namespace
