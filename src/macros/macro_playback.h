#pragma once
// Playing macros back: the Ctrl-F1 ... Ctrl-F10 hot keys and the step the idle work runs
// while a macro plays.

namespace macros {

// Ctrl-F(slot), slot 1-10: plays that macro slot. Playback is not part of the program yet,
// so the key is taken and nothing plays.
void play_hot_macro(int slot);
// One idle pass of a running playback (while macro_playing is set).
void playback_step();
// Ends a playback in progress (flush_keyboard asks for it before a message).
void stop_playback();

}  // namespace macros
