#pragma once
// The style items of the Style settings menu, which change the print style of the line (or
// all six lines) that style_target names.

namespace printing {

// Puts the letter at the position of the target line's style (of every line's for all_lines),
// then shows and saves the styles.
void set_style_letter(int position, char letter);
// Gives the target line's style the user-defined codes, or takes them away; with all_lines
// each line toggles by itself.
void toggle_user_defined();
// Shows the six styles in the label window over the label's lines and saves them to
// "label.prt"; a failed save is reported.
void show_line_styles();
// Leaving Style settings: the label's lines come back into the label window, and the next
// visit reports a failed save afresh.
void leave_style_settings();

}  // namespace printing
