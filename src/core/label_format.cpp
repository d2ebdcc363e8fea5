#include "core/label_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/date_time_markers.h"
#include "core/line_styles.h"
#include "core/text.h"

namespace core {

namespace {

// Blanks appended before a cut: the most a justified or filled text can move.
constexpr std::size_t fill_blanks = 50;

// A fixed-width field of a record written elsewhere may lack its terminator.
std::string_view field_text(const char* field, std::size_t width) {
    return {field, strnlen(field, width)};
}

// The letters of a line style, each a bit, found in one pass over the style.
class style_letters {
  public:
    explicit style_letters(std::string_view style) {
        for (char letter : style) {
            if (letter >= 'A' && letter <= 'Z') bits_ |= 1u << (letter - 'A');
        }
    }
    bool has(char letter) const { return (bits_ >> (letter - 'A')) & 1u; }

  private:
    std::uint32_t bits_ = 0;
};

void cut(std::string& text, int width) {
    if (text.size() > std::size_t(std::max(width, 0))) text.resize(std::size_t(std::max(width, 0)));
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
    while (leading < text.size() && is_blank(text[leading]))
        ++leading;
    std::rotate(text.begin(), text.begin() + std::ptrdiff_t(leading), text.end());
}

// The on and off codes of one style letter, when the style holds it.
void add_codes(std::string& on, std::string& off, const char* on_code, const char* off_code,
               std::size_t width) {
    on.append(field_text(on_code, width));
    off.append(field_text(off_code, width));
}

std::string_view line_style(const printer_settings& settings, int line) {
    return style_text(settings.line_styles[line]);
}

std::string_view label_line(const core::label_record& label, int line) {
    return field_text(label.lines[line - 1], core::line_width);
}

void put(print_sink& sink, std::string_view bytes, byte_form form = byte_form::text) {
    if (!bytes.empty()) sink.put(bytes, form);
}

// One segment: the label line in the line style. A line without a '!' holds no serial number
// and no date or time marker.
void format_segment(std::string_view line, std::string_view style, const print_run& run,
                    print_sink& sink, segment_buffers& kept) {
    const printer_settings& s = run.settings;
    std::string& text = kept.text;
    text.assign(line);
    if (line.find('!') != std::string_view::npos) {
        if (expand_serial_number(text, run.serial)) sink.number_taken(run.serial);
        expand_date_time_markers(text, run.now);
    }
    const style_letters letters(style);
    int width = s.label_width;
    cut(text, width);
    std::string& on = kept.on;
    std::string& off = kept.off;
    on.clear();
    off.clear();
    if (letters.has('B')) add_codes(on, off, s.bold_on, s.bold_off, short_code_width);
    if (letters.has('D')) {
        width /= 2;
        cut(text, width);
        add_codes(on, off, s.double_width_on, s.double_width_off, short_code_width);
    }
    if (letters.has('C')) centre(text, width);
    if (letters.has('I')) justify_right(text, width);
    if (letters.has('L')) justify_left(text);
    if (letters.has('Q'))
        add_codes(on, off, s.letter_quality_on, s.letter_quality_off, short_code_width);
    if (letters.has('T')) add_codes(on, off, s.italics_on, s.italics_off, short_code_width);
    if (letters.has('U'))
        add_codes(on, off, s.user_defined_on, s.user_defined_off, long_code_width);
    text.append(fill_blanks, ' ');
    cut(text, width + s.spaces_between);
    put(sink, on, byte_form::control_codes);
    put(sink, text);
    put(sink, off, byte_form::control_codes);
}

// Lines 2-6 of the labels of the row, each line across the whole row ended by a line end; then
// the row is empty.
void print_lines_after_the_first(label_row& row, const print_run& run, print_sink& sink) {
    for (int line = 2; line <= core::line_count; ++line) {
        if (run.settings.label_depth >= line) {
            for (const core::label_record& label : row.labels)
                format_segment(label_line(label, line), line_style(run.settings, line), run, sink,
                               row.buffers);
        }
        put(sink, line_end);
    }
    row.labels.clear();
}

}  // namespace

void add_to_row(label_row& row, core::label_record label, const print_run& run, print_sink& sink) {
    const printer_settings& s = run.settings;
    if (run.print_serial) apply_serial_mask(label, run.serial);
    format_segment(label_line(label, 1), line_style(s, 1), run, sink, row.buffers);
    row.labels.push_back(label);
    if (int(row.labels.size()) < s.labels_per_line) return;
    put(sink, line_end);
    print_lines_after_the_first(row, run, sink);
    for (int extra = s.label_depth - core::line_count; extra > 0; --extra)
        put(sink, line_end);
    for (int gap = s.lines_between; gap > 0; --gap)
        put(sink, line_end);
}

void finish_row(label_row& row, const print_run& run, print_sink& sink) {
    put(sink, line_end);
    print_lines_after_the_first(row, run, sink);
}

int copies_of(const core::label_record& label) {
    const std::string copies(field_text(label.copies, core::copies_width));
    return std::atoi(copies.c_str());
}

std::uint8_t sent_byte(char ch, byte_form form) {
    const auto byte = std::uint8_t(ch);
    return (form == byte_form::control_codes && byte >= 0x80) ? 0 : byte;
}

std::string sent_bytes(std::string_view bytes, byte_form form) {
    std::string sent;
    sent.reserve(bytes.size());
    for (char ch : bytes)
        sent.push_back(char(sent_byte(ch, form)));
    return sent;
}

std::string format_labels(std::span<const core::label_record> labels, const print_run& run,
                          job_options options) {
    printed_bytes sink;
    label_row row;
    for (const core::label_record& label : labels) {
        for (int copy = options.copies_field ? copies_of(label) : 1; copy > 0; --copy)
            add_to_row(row, label, run, sink);
    }
    finish_row(row, run, sink);
    return sink.bytes();
}

}  // namespace core
