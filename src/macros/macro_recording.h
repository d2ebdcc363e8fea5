#pragma once
// Recording macros: the Record macro command, the step the idle work runs while a recording
// is in progress, and the ways a recording ends.

namespace macros {

// Record macro (menu item, Ctrl-R): the user picks a slot, names it, answers the notice, and
// from then on every key typed is recorded into the slot until Ctrl-R ends the recording or
// the list is full.
void record_macro();
// One idle pass of a running recording (while macro_recording is set): shows the counter,
// waits for the next key from the keyboard, stores it and puts it back to be read next.
void recording_step();
// Ends the running recording with the keys stored so far: the list's end mark, the status
// line back on the bottom row, "macros.dat" rewritten (a failed write says so and keeps the
// list as it was stored).
void end_recording();
// Ends a running recording without keeping it, for commands that cannot be recorded (the
// import): the keys recorded so far are dropped, the slot's list stays as it was stored, and
// the user is told "Sorry, can't record macro's here.". Does nothing while no recording runs.
void cancel_recording();
// Binds Ctrl-R to record_macro, so that it works in every key wait.
void bind_record_key();

}  // namespace macros
