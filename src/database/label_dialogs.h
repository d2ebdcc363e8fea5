#pragma once
// The label form and the yes/no questions of the label commands.
#include "core/label_record.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/dialog.h"

namespace database {

// Edits the label's lines, keys and copies on their cells of the label window (the active
// window): lines 1-6, then keys 1, 3, 2, 4, then copies. `mode` is the kit's field mode of
// the lines and keys. True when accepted, false on Esc (the record as before).
bool run_label_form(core::label_record& label, int mode, int copies_mode);

// A question of the label and print commands: two lines of text over the prompt in a window
// of 7 rows and 26 columns, the cursor under the prompt, Enter meaning Y.
constexpr ui::dialog yes_no_question(int top, int left, const char* first_line,
                                     const char* second_line,
                                     const char* prompt = "        (Y/N)") {
    return {.top = top,
            .left = left,
            .bottom = top + 6,
            .right = left + 25,
            .border = kit::border_double,
            .attr = kit::palette::pop_up,
            .texts = {{1, 1, kit::palette::pop_up_quiet, first_line},
                      {2, 1, kit::palette::pop_up_quiet, second_line},
                      {3, 1, kit::palette::pop_up_accent, prompt}},
            .cursor_row = 4,
            .cursor_col = 11,
            .answers = "YyNn",
            .enter_answer = 'Y'};
}

constexpr ui::dialog add_question =
    yes_no_question(10, 10, "  Do you wish to add", "     this label?");
constexpr ui::dialog edit_question =
    yes_no_question(10, 10, " Do you wish to edit", "     this label?");
constexpr ui::dialog delete_question =
    yes_no_question(13, 20, "  Do you wish to zap", "     this label?");

}  // namespace database
