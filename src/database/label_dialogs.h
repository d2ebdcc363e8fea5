#pragma once
// The label form and the yes/no questions of the label commands.
#include "database/label_record.h"

namespace database {

// Edits the label's lines, keys and copies on their cells of the label window (the active
// window): lines 1-6, then keys 1, 3, 2, 4, then copies. `mode` is the kit's field mode of
// the lines and keys. True when accepted, false on Esc (the record as before).
bool run_label_form(label_record& label, int mode, int copies_mode);

// A question window of the label and print commands: two lines of text over "(Y/N)".
struct label_question {
    int top, left, bottom, right;
    const char* first_line;
    const char* second_line;
    const char* prompt = "        (Y/N)";
};
constexpr label_question add_question = {
    10, 10, 16, 35, "  Do you wish to add", "     this label?"};
constexpr label_question edit_question = {
    10, 10, 16, 35, " Do you wish to edit", "     this label?"};
constexpr label_question delete_question = {
    13, 20, 19, 45, "  Do you wish to zap", "     this label?"};

// Opens the question's window (the caller closes it) and waits for Y or N, Enter meaning Y:
// true for Y, false for N or Esc.
bool ask_label_question(const label_question& question);

}  // namespace database
