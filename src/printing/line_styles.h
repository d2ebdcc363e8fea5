#pragma once
// The print style of each label line: a short string of style letters, one per group
// (weight, justification, width, quality, slant, user-defined codes), and the style items of
// the Style settings menu, which change the line (or all six lines) that style_target names.
#include <string>
#include <string_view>

namespace printing {

// Letter positions within a line style.
enum style_position : int {
    weight_position = 0,
    justification_position = 1,
    width_position = 2,
    quality_position = 3,
    slant_position = 4,
    user_defined_position = 5,
};

// Puts the letter at the position of the target line's style (of every line's for all_lines),
// then shows and saves the styles.
void set_style_letter(int position, char letter);
// Gives the target line's style the user-defined codes, or takes them away; with all_lines
// each line toggles by itself.
void toggle_user_defined();
// The words for a style: "NORMAL LEFT SINGLE DRAFT NON-ITALIC " for "OLNR*".
std::string describe_style(std::string_view style);
// Shows the six styles in the label window over the label's lines and saves them to
// "label.prt"; a failed save is reported.
void show_line_styles();
// Leaving Style settings: the label's lines come back into the label window, and the next
// visit reports a failed save afresh.
void leave_style_settings();

}  // namespace printing
