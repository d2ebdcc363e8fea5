#pragma once
// The commands of the Serial numbers menu.

namespace serial {

// Switches "Print serial no" on (only with a definition loaded or saved in this run) or off;
// the item's text and the info window's value follow.
void toggle_print_serial();
// Edits the definition in memory in a form, then goes on to save it to a slot. The line the
// mask replaces is kept within the label depth.
void define_serial(int label_depth);
// Saves the definition in memory to a slot the user picks, under a name the user types.
void save_serial_definition();
// Reads the definition of a slot the user picks into memory.
void load_serial_definition();

}  // namespace serial
