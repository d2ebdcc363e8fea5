#pragma once
// The work done while the program waits for keys: the print spool, the info window's clock
// and counters, macro playback and recording, the position bar.

namespace shell {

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
