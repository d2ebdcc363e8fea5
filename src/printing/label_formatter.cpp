#include "printing/label_formatter.h"

#include <algorithm>
#include <cstring>

#include "core/label_file.h"
#include "database/database_state.h"
#include "kit/text.h"
#include "printing/date_time_markers.h"
#include "printing/job_labels.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "serial/serial_numbers.h"
#include "serial/serial_state.h"

namespace printing {

namespace {

// Blanks appended before a cut: the most a justified or filled text can move.
constexpr std::size_t fill_blanks = 50;

// A fixed-width field of a record written elsewhere may lack its terminator.
std::string_view field_text(const char* field, std::size_t width) {
    return {field, strnlen(field, width)};
}

bool has(std::string_view style, char letter) {
    return style.find(letter) != std::string_view::npos;
}

void cut(std::string& text, int width) {
    if (text.size() > std::size_t(std::max(width, 0))) text.resize(std::size_t(std::max(width, 0)));
}

void trim(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && kit::is_blank(text[end - 1]))
        --end;
    std::size_t start = 0;
    while (start < end && kit::is_blank(text[start]))
        ++start;
    text = text.substr(start, end - start);
}

void centre(std::string& text, int width) {
    trim(text);
    const int gap = (width - int(text.size())) / 2;
    if (gap > 0) text.insert(0, std::size_t(gap), ' ');
}

void justify_right(std::string& text, int width) {
    trim(text);
    text.append(fill_blanks, ' ');
    cut(text, width);
    const std::size_t last = text.find_last_not_of(' ');
    const std::size_t trailing = last == std::string::npos ? text.size() : text.size() - last - 1;
    std::rotate(text.begin(), text.end() - std::ptrdiff_t(trailing), text.end());
}

void justify_left(std::string& text) {
    std::size_t leading = 0;
    while (leading < text.size() && kit::is_blank(text[leading]))
        ++leading;
    std::rotate(text.begin(), text.begin() + std::ptrdiff_t(leading), text.end());
}

// The on and off codes of one style letter, when the style holds it.
void add_codes(std::string& on, std::string& off, const char* on_code, const char* off_code,
               std::size_t width) {
    on.append(field_text(on_code, width));
    off.append(field_text(off_code, width));
}

std::string_view line_style(int line) {
    const printer_settings& settings = printing::state().printer_settings;
    return field_text(settings.line_styles[line], line_style_width);
}

std::string label_line(int line) {
    return std::string(
        field_text(database::state().current_record.lines[line - 1], core::line_width));
}

void apply_mask_when_printing_serial() {
    if (serial::state().print_serial) serial::apply_serial_mask(database::state().current_record);
}

// Lines 2-6 of the labels of the row, each line across the whole row ended by a line end; then
// the row is empty.
void print_lines_after_the_first() {
    database::database_state& st = database::state();
    printing_state& p = printing::state();
    for (int line = 2; line <= core::line_count; ++line) {
        for (std::int32_t number : p.pending_row) {
            st.current_label = number;
            read_job_label(number);
            apply_mask_when_printing_serial();
            if (p.printer_settings.label_depth >= line)
                format_segment(label_line(line), line_style(line));
        }
        print_out(line_end);
    }
    p.pending_row.clear();
}

}  // namespace

void format_segment(std::string text, std::string_view style) {
    const printer_settings& s = printing::state().printer_settings;
    serial::expand_serial_number(text);
    expand_date_time_markers(text);
    int width = s.label_width;
    cut(text, width);
    std::string on, off;
    if (has(style, 'B')) add_codes(on, off, s.bold_on, s.bold_off, short_code_width);
    if (has(style, 'D')) {
        width /= 2;
        cut(text, width);
        add_codes(on, off, s.double_width_on, s.double_width_off, short_code_width);
    }
    if (has(style, 'C')) centre(text, width);
    if (has(style, 'I')) justify_right(text, width);
    if (has(style, 'L')) justify_left(text);
    if (has(style, 'Q'))
        add_codes(on, off, s.letter_quality_on, s.letter_quality_off, short_code_width);
    if (has(style, 'T')) add_codes(on, off, s.italics_on, s.italics_off, short_code_width);
    if (has(style, 'U')) add_codes(on, off, s.user_defined_on, s.user_defined_off, long_code_width);
    text.append(fill_blanks, ' ');
    cut(text, width + s.spaces_between);
    print_out(on, byte_form::control_codes);
    print_out(text);
    print_out(off, byte_form::control_codes);
}

void add_to_row() {
    database::database_state& st = database::state();
    printing_state& p = printing::state();
    apply_mask_when_printing_serial();
    format_segment(label_line(1), line_style(1));
    p.pending_row.push_back(st.current_label);
    if (int(p.pending_row.size()) < p.printer_settings.labels_per_line) return;
    print_out(line_end);
    print_lines_after_the_first();
    const int depth = p.printer_settings.label_depth;
    for (int extra = depth - core::line_count; extra > 0; --extra)
        print_out(line_end);
    for (int gap = p.printer_settings.lines_between; gap > 0; --gap)
        print_out(line_end);
}

void flush_row() {
    print_out(line_end);
    print_lines_after_the_first();
}

}  // namespace printing
