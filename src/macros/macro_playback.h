#pragma once
// Playing macros back: the Playback macro command, the Ctrl-F1 ... Ctrl-F10 hot keys and the
// step the idle work runs while a macro plays.

namespace macros {

// Playback macro (menu item, Ctrl-M): the user picks a slot from the list and it plays.
void play_macro();
// Ctrl-F(slot), slot 1-10: plays that macro slot.
void play_hot_macro(int slot);
// Starts the playback of a slot (0-29): refused for a free slot; a slot being recorded ends
// its recording with a warning instead; while a macro plays, only that macro's own slot
// starts it again from its first key.
void start_macro(int slot);
// One idle pass of a running playback (while macro_playing is set): both Shift keys held
// stop it; otherwise the next key goes into the keyboard buffer, followed by the beep and
// the pause. A key that finds the buffer full waits there for the next pass.
void playback_step();
// Ends a playback in progress (flush_keyboard asks for it before a message).
void stop_playing();

}  // namespace macros
