#pragma once
// What the window services ask of the program above them: one pass of its idle work, and
// stopping a macro that plays. The program installs its functions at start-up; until then
// each does nothing.

namespace ui {

struct program_hooks {
    void (*idle_pass)() = [] {};            // the idle work with recording held off
    void (*stop_macro_playback)() = [] {};  // ends a playback in progress
};

void install_program_hooks(const program_hooks& hooks);
const program_hooks& installed_program_hooks();

// One pass of the idle work, for long loops that read every label (search, marking,
// printing): the clock and the background printer keep going while recording is held off.
void idle_step();

}  // namespace ui
