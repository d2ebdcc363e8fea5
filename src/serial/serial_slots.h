#pragma once
// The slots of the serial-number files as the commands use them: picking one, naming it,
// and storing or reading a definition with its name.
#include <string>

namespace serial {

constexpr int offered_slots = 30;  // record 30 of each file is never offered
constexpr char number_not_loaded[] = "DISK ERROR! Serial number not loaded.";

// Lists the first 30 slot names: the slot chosen with Enter, or -1 on Esc.
int pick_serial_slot();
// Whether the slot's name is still the free-slot text.
bool slot_is_free(int slot);

// Writes the definition in memory to the slot and the slot's new name to "sername.qbp";
// serial_slot and serial_defined then name that slot. What cannot be written is reported
// once and left in memory as the files hold it: false.
bool store_in_slot(int slot, const std::string& name);
// Reads the slot's definition into memory and makes it the slot numbers are written back to.
// A record that cannot be read is reported and changes nothing: false.
bool load_from_slot(int slot);

}  // namespace serial
