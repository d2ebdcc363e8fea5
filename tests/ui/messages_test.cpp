// Refusals: the error box with the message, a playing macro stopped before it unless the
// message leaves the macro playing, and refused only when there is a message.
#include <gtest/gtest.h>

#include "harness/error_box.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "ui/messages.h"
#include "ui/program_hooks.h"

namespace {

using harness::session;

int playback_stops;

// Counts the program's requests to stop a playback while it lives; the hooks that do nothing
// are back afterwards, however the run ends.
struct counting_hooks {
    counting_hooks() {
        playback_stops = 0;
        ui::install_program_hooks({.stop_macro_playback = [] { ++playback_stops; }});
    }
    ~counting_hooks() { ui::install_program_hooks({}); }
    counting_hooks(const counting_hooks&) = delete;
    counting_hooks& operator=(const counting_hooks&) = delete;
};

TEST(refuse, stops_a_playing_macro_unless_told_to_leave_it_playing) {
    session s([] {
        const counting_hooks hooks;
        ui::refuse("Disk is full.");
        ui::refuse("Drive not ready.", ui::playing_macro::goes_on);
        kit::wait_key();
        return 0;
    });
    EXPECT_EQ(playback_stops, 1) << "stopped before the first box";
    harness::expect_refusal(s, "Disk is full.");
    harness::expect_refusal(s, "Drive not ready.");
    EXPECT_EQ(playback_stops, 1) << "left playing for the second";
    EXPECT_FALSE(s.shows("[ Error ]")) << s.dump();
}

TEST(refused, shows_a_message_when_there_is_one) {
    static bool without, with;
    session s([] {
        without = ui::refused(nullptr);
        with = ui::refused("There is no label to edit!");
        kit::wait_key();
        return 0;
    });
    EXPECT_FALSE(without);
    harness::expect_refusal(s, "There is no label to edit!");
    EXPECT_TRUE(with);
}

}  // namespace
