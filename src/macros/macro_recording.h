#pragma once
// Recording macros: the step the idle work runs while a recording is in progress.

namespace macros {

// One idle pass of a running recording (while macro_recording is set): takes the next typed
// key. Recording is not part of the program yet, so the step does nothing.
void recording_step();

}  // namespace macros
