#pragma once
// Recording macros: the step the idle work runs while a recording is in progress, and the
// ways a recording ends.

namespace macros {

// One idle pass of a running recording (while macro_recording is set): takes the next typed
// key. Recording is not part of the program yet, so the step does nothing.
void recording_step();
// Ends a running recording without keeping it, for commands that cannot be recorded (the
// import): the keys recorded so far are dropped, the slot's list stays as it was stored, and
// the user is told "Sorry, can't record macro's here.". Does nothing while no recording runs.
void cancel_recording();

}  // namespace macros
