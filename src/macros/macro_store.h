#pragma once
// The macro slots in the program's state and their files: start-up reads both files into
// macro_names and macro_buffers, and the recording commands write them back.
namespace macros {

// Start-up: reads both files into macro_names and macro_buffers and gives the recording and
// playback state its first values.
void load_macros();
// Reads the slot names from "macronam.qbp" into macro_names again.
void read_macro_names();
// Rewrite "macronam.qbp" from macro_names and "macros.dat" from macro_buffers: false when the
// file could not be written, which then is as it was.
bool write_macro_names();
bool save_macros();

}  // namespace macros
