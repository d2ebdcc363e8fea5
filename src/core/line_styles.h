#pragma once
// The print style of a label line: a short string of style letters, one per group (weight,
// justification, width, quality, slant, user-defined codes), as the printer settings hold it
// in a field of line_style_width bytes.
#include <string>
#include <string_view>

namespace core {

// Letter positions within a line style.
enum style_position : int {
    weight_position = 0,
    justification_position = 1,
    width_position = 2,
    quality_position = 3,
    slant_position = 4,
    user_defined_position = 5,
};

// The style held in a field, which a file written elsewhere may leave without its terminator.
std::string_view style_text(const char* style);
// Puts the letter at its position of the style field.
void set_style_letter(char* style, int position, char letter);
// Gives the style the user-defined codes, or takes them away when it has them.
void toggle_user_defined(char* style);
// The words for a style: "NORMAL LEFT SINGLE DRAFT NON-ITALIC " for "OLNR*".
std::string describe_style(std::string_view style);

}  // namespace core
