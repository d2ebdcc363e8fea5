#pragma once
// "label.prt": the printer settings record of 146 bytes, the same on disk and in memory. The
// control codes and layout numbers come first (90 bytes), the line styles after them (56).
#include <cstddef>
#include <string>
#include <string_view>

#include "printing/printing_state.h"

namespace printing {

constexpr const char* printer_settings_file = "label.prt";
constexpr std::size_t codes_and_layout_size = 90;
constexpr std::size_t line_styles_size = line_style_entries * line_style_width;  // 56
constexpr std::size_t printer_settings_size = codes_and_layout_size + line_styles_size;
static_assert(printer_settings_size == 146);

constexpr char settings_not_saved[] = "DISK ERROR! Printer settings not saved.";
constexpr char styles_not_saved[] = "DISK ERROR! Line styles not saved.";

// The factory settings: ESC/P codes, one label of 40 by 6 per line, port 0, "OLNR*" styles.
printer_settings default_printer_settings();

// The record field by field, little-endian numbers.
std::string encode_printer_settings(const printer_settings& settings);
// The bytes over an all-zero record: a short file leaves the fields it does not reach zero.
printer_settings decode_printer_settings(std::string_view bytes);

// Start-up: sends the printer reset, then reads "label.prt", creating it with the factory
// settings when there is none. A file that can be neither read nor created leaves the
// factory settings in memory.
void load_printer_settings();
// Rewrites "label.prt" whole from memory; false when it could not be written (the record in
// memory keeps its values).
bool save_printer_settings();

}  // namespace printing
