#pragma once
// The work done while the program waits for keys: the print spool, the info window's clock
// and counters, macro playback and recording, the position bar.
#include <cstdint>

#include "platform/services.h"

namespace shell {

// What the idle work last wrote into the info window. A pass in which none of it has changed,
// and nothing on the screen has changed since, writes nothing: a scan runs a pass per label.
struct idle_display_state {
    bool written = false;
    std::uint64_t screen_changes = 0;  // kit::screen_change_count() after the last writing
    platform::date_time time{};        // to the second
    // The time and date as last written, for writing them again after a change elsewhere on
    // the screen without formatting them again.
    char time_text[40] = {};
    char date_text[40] = {};
    std::int32_t marked_count = 0;
    std::int32_t label_count = 0;
    int bar_cell = 0;
};

// The kit's idle hook: one short pass of everything that goes on while the user works.
void idle_work();
// One pass of idle_work with recording held off, for long loops that read every label.
void idle_step();
// True while the idle passes must come as fast as they can: a spooled job is waiting or
// being fed, or a macro plays.
bool work_in_progress();
// Redraws the position bar of the info window: 34 cells, marking the current label.
void draw_position_bar();

}  // namespace shell
