#pragma once
// The printer settings record of "label.prt": control codes, label layout, line styles.
#include <cstdint>

namespace printing {

constexpr int short_code_width = 7;
constexpr int long_code_width = 11;
constexpr int line_style_width = 8;
constexpr int line_style_entries = 7;  // entry 0 is never used; 1-6 belong to the label lines

struct printer_settings {
    char bold_on[short_code_width] = {};
    char bold_off[short_code_width] = {};
    char double_width_on[short_code_width] = {};
    char double_width_off[short_code_width] = {};
    char letter_quality_on[short_code_width] = {};
    char letter_quality_off[short_code_width] = {};
    char italics_on[short_code_width] = {};
    char italics_off[short_code_width] = {};
    char user_defined_on[long_code_width] = {};
    char user_defined_off[long_code_width] = {};
    std::int16_t label_width = 0;
    std::int16_t label_depth = 0;
    std::int16_t labels_per_line = 0;
    std::int16_t spaces_between = 0;
    std::int16_t printer_port = 0;
    std::int16_t lines_between = 0;
    char line_styles[line_style_entries][line_style_width] = {};
};

}  // namespace printing
