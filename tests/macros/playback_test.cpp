// Playing macros back: hot keys met while a macro plays, both Shift keys, free slots, lists
// from damaged files, and played keys that find the keyboard buffer full.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/harness.h"
#include "kit/keys.h"
#include "macro_session.h"
#include "macros/macro_playback.h"
#include "platform/input.h"
#include "shell/idle_work.h"
#include "shell/start_up.h"

namespace {

using namespace macro_test;
using harness::key_for;

constexpr int both_shifts = platform::left_shift_bit | platform::right_shift_bit;

class playback : public macro_screen {};

struct while_playing_case {
    const char* name;
    key_list slot3;
    int shift_held_from_look;  // 0: never
    const char* message;       // nullptr: none
    int bar_after;
};

TEST_F(playback, hot_keys_met_while_slot_3_plays) {
    const while_playing_case cases[] = {
        // Each Ctrl-F3 starts slot 3 again, until both Shift keys stop it at the 11th look:
        // five Rights have been played by then.
        {"Ctrl-F3 restarts slot 3",
         {keys::right, keys::ctrl_function_key(3)},
         11,
         "Playback stopped.",
         5},
        {"Ctrl-F4 is ignored",
         {keys::right, keys::ctrl_function_key(4), keys::right},
         0,
         nullptr,
         2},
        {"Ctrl-F5 for a free slot stops the playback",
         {keys::right, keys::ctrl_function_key(5), keys::right},
         0,
         " This macro is empty. ",
         1},
    };
    for (const while_playing_case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{3, "Three"}, {4, "Four"}}, {{3, c.slot3}, {4, key_list(3, keys::left)}});
        if (c.shift_held_from_look)
            s().input().set_shift_state_from_look(c.shift_held_from_look, both_shifts);
        s().press(keys::ctrl_function_key(3));
        EXPECT_EQ(state().macros.macro_playing, 0);
        if (c.message) {
            EXPECT_TRUE(screen_shows(c.message)) << s().dump();
            s().press(key_for(' '));
            EXPECT_FALSE(screen_shows(c.message));
        }
        EXPECT_EQ(bar_selection(), c.bar_after) << s().dump();
    }
}

TEST_F(playback, both_shift_keys_while_nothing_plays_do_nothing) {
    start();
    s().input().set_shift_state(both_shifts);
    s().press(keys::right);
    EXPECT_EQ(bar_selection(), 1);
    EXPECT_FALSE(screen_shows("Playback stopped."));
}

struct free_name_case {
    const char* name;
    bool free;
};

TEST_F(playback, a_name_holding_unused_macro_and_three_blanks_anywhere_is_a_free_slot) {
    const free_name_case cases[] = {
        {"UNUSED MACRO                 ", true},
        {"My UNUSED MACRO   list", true},
        {"", false},
        {"UNUSED MACRO", false},
        {"unused macro   ", false},
    };
    for (const free_name_case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{1, c.name}}, {{1, {keys::right}}});
        s().press(keys::ctrl_function_key(1));
        EXPECT_EQ(screen_shows(" This macro is empty. "), c.free) << s().dump();
        if (c.free) s().press(key_for(' '));
        EXPECT_EQ(bar_selection(), c.free ? 0 : 1);
    }
}

struct damaged_file_case {
    const char* name;
    std::string keys_file;
    int bar_after;  // Rights played, modulo the seven bar items
};

TEST_F(playback, a_damaged_key_file_plays_what_each_list_holds_and_no_further) {
    const std::string right_bytes = key_file({{1, {keys::right}}}).substr(0, 2);
    const damaged_file_case cases[] = {
        {"key code 0 ends the list", key_file({{1, {keys::right, 0, keys::right, keys::right}}}),
         1},
        {"a list cut short reads as empty", right_bytes + right_bytes, 0},
        {"bytes past the 31st list are not read",
         key_file({{1, {keys::right}}}) + std::string(40, '\0') + right_bytes, 1},
        {"a list without an end mark plays its 100 keys and stops",
         key_file({{1, key_list(100, keys::right)}, {2, key_list(100, keys::right)}}), 100 % 7},
        {"codes that are no keys are played as they are",
         key_file({{1, {0xFFFF, keys::right, 0x0001}}}), 1},
    };
    for (const damaged_file_case& c : cases) {
        SCOPED_TRACE(c.name);
        start_with_files(names_file({{1, "One"}, {2, "Two"}}), c.keys_file);
        s().press(keys::ctrl_function_key(1));
        EXPECT_EQ(state().macros.macro_playing, 0);
        EXPECT_EQ(bar_selection(), c.bar_after) << s().dump();
    }
}

// Inside a long loop, where idle_step runs the idle work with recording held off, played keys
// collect in the keyboard buffer behind the keys typed before them; a key that finds the
// buffer full stays for a later pass, and none is lost or put out of order.
TEST(played_keys, collect_during_a_long_loop_and_wait_for_room_in_a_full_buffer) {
    harness::workspace dir;
    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    shell::program_state& st = shell::state();
    key_list played;
    for (int i = 0; i < 20; ++i)
        played.push_back(key_for(char('a' + i)));
    std::copy(played.begin(), played.end(), st.macros.macro_buffers[0].begin());
    st.macros.macro_names[0].fill('\0');
    macros::start_macro(0);
    dir.input.push_key(key_for('!'));  // typed before the playback feeds anything
    st.macros.macro_recording = 1;     // a recording of slot 31 would wait for a key here
    st.macros.stored_keys = st.macros.macro_buffers[30];

    for (int pass = 0; pass < 20; ++pass)
        shell::idle_step();
    EXPECT_EQ(st.macros.play_position, 14);
    EXPECT_EQ(st.macros.recorded_count, 0);
    EXPECT_EQ(st.macros.macro_recording, 1);
    st.macros.macro_recording = 0;
    key_list read;
    while (kit::keyboard_key_waiting())
        read.push_back(kit::keyboard_read_key());
    ASSERT_EQ(read.size(), 15u);
    EXPECT_EQ(read[0], key_for('!'));
    EXPECT_TRUE(std::equal(read.begin() + 1, read.end(), played.begin()));

    for (int pass = 0; pass < 7; ++pass)
        macros::playback_step();
    read.clear();
    while (kit::keyboard_key_waiting())
        read.push_back(kit::keyboard_read_key());
    EXPECT_EQ(read, key_list(played.begin() + 14, played.end()));
    EXPECT_EQ(st.macros.macro_playing, 0);
    // One beep and pause for each key fed, none for a pass that found no room.
    const std::vector<std::string> sounds = dir.speaker.events();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("on 2100")), 20);
}

}  // namespace
