#pragma once
// "label.prt": the printer settings record of 146 bytes, the same on disk and in memory. The
// control codes and layout numbers come first (90 bytes), the line styles after them (56).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"

namespace core {

constexpr int short_code_width = 7;
constexpr int long_code_width = 11;
constexpr int line_style_width = 8;
constexpr int line_style_entries = 7;  // entry 0 is never used; 1-6 belong to the label lines

// The printer settings record: control codes, label layout, line styles.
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

constexpr const char* printer_settings_file = "label.prt";
constexpr std::size_t codes_and_layout_size = 90;
constexpr std::size_t line_styles_size = line_style_entries * line_style_width;  // 56
constexpr std::size_t printer_settings_size = codes_and_layout_size + line_styles_size;
static_assert(printer_settings_size == 146);

// The factory settings: ESC/P codes, one label of 40 by 6 per line, port 0, "OLNR*" styles.
printer_settings default_printer_settings();

// The record field by field, little-endian numbers.
std::string encode_printer_settings(const printer_settings& settings);
// The bytes over an all-zero record: a short file leaves the fields it does not reach zero.
printer_settings decode_printer_settings(std::string_view bytes);

// The settings of the file at `path`, which must reach at least to the end of the layout
// numbers (a shorter file holds no layout): cannot_read when it cannot be read, bad_data when
// it is too short. Fields past the end of a short file read as zero.
result<printer_settings> read_printer_settings(const std::string& path);
// The settings of the file at `path`, creating it with the factory settings when there is
// none. A name that can be neither read nor created gives the factory settings.
printer_settings load_or_create_printer_settings(const std::string& path);
// Rewrites the file at `path` whole; cannot_write when it could not be written (the file is
// then as it was).
status write_printer_settings(const std::string& path, const printer_settings& settings);

}  // namespace core
