#pragma once
// The printer settings of the run: read from "label.prt" at start-up, saved there after each
// change, and the "printer setUp" command, a form over the control codes and the label layout.
#include <string>
#include <string_view>

namespace printing {

constexpr char settings_not_saved[] = "DISK ERROR! Printer settings not saved.";
constexpr char styles_not_saved[] = "DISK ERROR! Line styles not saved.";

// Start-up: sends the printer reset, then reads "label.prt", creating it with the factory
// settings when there is none. A file that can be neither read nor created leaves the
// factory settings in memory.
void load_printer_settings();
// Rewrites "label.prt" whole from memory; false when it could not be written (the record in
// memory keeps its values).
bool save_printer_settings();

// Shows and edits the codes and layout numbers; saves them to "label.prt" when accepted.
void printer_setup();

// A code field as the form edits it: one three-digit group per byte of the first `bytes`
// bytes, a zero byte as three blanks and a byte of 128 or more (a stored zero) as "000".
std::string code_groups(const char* field, int bytes);
// The groups back into the first bytes of the field: three blanks store 0 (the code ends
// there), any other zero value stores 255, anything else its low eight bits.
void store_code_groups(std::string_view groups, char* field);

}  // namespace printing
