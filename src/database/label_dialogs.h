#pragma once
// The label form and the yes/no questions of the label commands.
#include "database/label_record.h"
#include "ui/dialog.h"

namespace database {

// Edits the label's lines, keys and copies on their cells of the label window (the active
// window): lines 1-6, then keys 1, 3, 2, 4, then copies. `mode` is the kit's field mode of
// the lines and keys. True when accepted, false on Esc (the record as before).
bool run_label_form(label_record& label, int mode, int copies_mode);

// The questions of the label commands: two lines of text over "(Y/N)", Enter meaning Y.
extern const ui::dialog add_question;
extern const ui::dialog edit_question;
extern const ui::dialog delete_question;

}  // namespace database
