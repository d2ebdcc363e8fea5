#pragma once
// The "printer setUp" command: a form over the control codes and the label layout.
#include <string>
#include <string_view>

namespace printing {

// Shows and edits the codes and layout numbers; saves them to "label.prt" when accepted.
void printer_setup();

// A code field as the form edits it: one three-digit group per byte of the first `bytes`
// bytes, a zero byte as three blanks and a byte of 128 or more (a stored zero) as "000".
std::string code_groups(const char* field, int bytes);
// The groups back into the first bytes of the field: three blanks store 0 (the code ends
// there), any other zero value stores 255, anything else its low eight bits.
void store_code_groups(std::string_view groups, char* field);

}  // namespace printing
