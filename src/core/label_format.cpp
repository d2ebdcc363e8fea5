#include "core/label_format.h"

#include <algorithm>
#include <cctype>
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

bool has(const line_format& format, char letter) {
    return (format.letters >> (letter - 'A')) & 1u;
}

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

// The on and off codes of one style letter, when the style holds it, as the printer receives
// them.
void add_codes(line_format& format, const char* on_code, const char* off_code, std::size_t width) {
    format.on.append(sent_bytes(field_text(on_code, width), byte_form::control_codes));
    format.off.append(sent_bytes(field_text(off_code, width), byte_form::control_codes));
}

line_format format_of(const printer_settings& s, int line) {
    line_format format;
    for (char letter : style_text(s.line_styles[line])) {
        if (letter >= 'A' && letter <= 'Z') format.letters |= 1u << (letter - 'A');
    }
    if (has(format, 'B')) add_codes(format, s.bold_on, s.bold_off, short_code_width);
    if (has(format, 'D'))
        add_codes(format, s.double_width_on, s.double_width_off, short_code_width);
    if (has(format, 'Q'))
        add_codes(format, s.letter_quality_on, s.letter_quality_off, short_code_width);
    if (has(format, 'T')) add_codes(format, s.italics_on, s.italics_off, short_code_width);
    if (has(format, 'U')) add_codes(format, s.user_defined_on, s.user_defined_off, long_code_width);
    return format;
}

// The row's line formats, made again when the settings are not those they were made from.
// Looked at once per row printed and per label added: no key that a message of a job waits for
// changes the settings.
const std::array<line_format, line_count>& line_formats(label_row& row,
                                                        const printer_settings& settings) {
    if (!row.formats_made || std::memcmp(&row.formats_made_from, &settings, sizeof settings) != 0) {
        for (int line = 1; line <= line_count; ++line)
            row.formats[std::size_t(line - 1)] = format_of(settings, line);
        row.formats_made_from = settings;
        row.formats_made = true;
    }
    return row.formats;
}

std::string_view label_line(const core::label_record& label, int line) {
    return field_text(label.lines[line - 1], core::line_width);
}

// Adds a piece to those the row holds for the sink.
void add_piece(printed_pieces& pieces, std::string_view bytes) {
    if (bytes.empty()) return;
    pieces.bytes.append(bytes);
    pieces.ends.push_back(std::uint32_t(pieces.bytes.size()));
}

// Hands the pieces the row holds to the sink.
void hand_over(label_row& row, print_sink& sink) {
    if (row.pieces.empty()) return;
    sink.put_pieces(row.pieces);
    row.pieces.clear();
}

// A line's text in its segment: cut to the label width (half of it in double width),
// justified as the style says, then blanks up to the next label.
void segment_text(std::string& text, const line_format& format, const printer_settings& s) {
    int width = s.label_width;
    cut(text, width);
    if (has(format, 'D')) {
        width /= 2;
        cut(text, width);
    }
    if (has(format, 'C')) centre(text, width);
    if (has(format, 'I')) justify_right(text, width);
    if (has(format, 'L')) justify_left(text);
    text.append(fill_blanks, ' ');
    cut(text, width + s.spaces_between);
}

// The same for a line that needs no centring or justifying to the right, written straight into
// the pieces: the text up to the width (its leading blanks moved to its end when the style
// justifies left), then as many of the fill blanks as the next label leaves room for.
void add_plain_segment_text(printed_pieces& pieces, std::string_view line,
                            const line_format& format, const printer_settings& s) {
    int width = s.label_width;
    std::size_t kept = std::min(line.size(), std::size_t(std::max(width, 0)));
    if (has(format, 'D')) {
        width /= 2;
        kept = std::min(kept, std::size_t(std::max(width, 0)));
    }
    const std::size_t total =
        std::min(kept + fill_blanks, std::size_t(std::max(width + s.spaces_between, 0)));
    if (total == 0) return;
    std::size_t leading = 0;
    if (has(format, 'L')) {
        while (leading < kept && is_blank(line[leading]))
            ++leading;
    }
    char* out = pieces.bytes.extend(total);
    char* const end = out + total;
    const auto copy = [&](std::string_view part) {
        const std::size_t count = std::min(part.size(), std::size_t(end - out));
        if (count == 0) return;
        std::memcpy(out, part.data(), count);
        out += count;
    };
    copy(line.substr(leading, kept - leading));
    copy(line.substr(0, leading));
    std::memset(out, ' ', std::size_t(end - out));
    pieces.ends.push_back(std::uint32_t(pieces.bytes.size()));
}

constexpr std::uint32_t justifying_letters = (1u << ('C' - 'A')) | (1u << ('I' - 'A'));

// One segment: the label line in its line's format. A line without a '!' holds no serial
// number and no date or time marker.
void format_segment(std::string_view line, const line_format& format, const print_run& run,
                    label_row& row, print_sink& sink) {
    printed_pieces& pieces = row.pieces;
    add_piece(pieces, format.on);
    const bool marked = line.find('!') != std::string_view::npos;
    if (!marked && (format.letters & justifying_letters) == 0) {
        add_plain_segment_text(pieces, line, format, run.settings);
    } else {
        std::string& text = row.buffers.text;
        text.assign(line);
        if (marked) {
            if (expand_serial_number(text, run.serial)) {
                // The pieces before the number reach the sink before it is told of the number.
                hand_over(row, sink);
                sink.number_taken(run.serial);
            }
            expand_date_time_markers(text, run.time());
        }
        segment_text(text, format, run.settings);
        add_piece(pieces, text);
    }
    add_piece(pieces, format.off);
}

// Lines 2-6 of the labels of the row, each line across the whole row ended by a line end; then
// the row is empty.
void print_lines_after_the_first(label_row& row, const std::array<line_format, line_count>& formats,
                                 const print_run& run, print_sink& sink) {
    for (int line = 2; line <= core::line_count; ++line) {
        if (run.settings.label_depth >= line) {
            for (const core::label_record& label : row.labels)
                format_segment(label_line(label, line), formats[std::size_t(line - 1)], run, row,
                               sink);
        }
        add_piece(row.pieces, line_end);
    }
    row.labels.clear();
}

}  // namespace

const platform::date_time& print_run::time() const {
    if (clock && !clock_read) {
        now = clock->now();
        clock_read = true;
    }
    return now;
}

void printed_pieces::clear() {
    bytes.clear();
    ends.clear();
}

void print_sink::put_pieces(const printed_pieces& pieces) {
    std::uint32_t start = 0;
    for (std::uint32_t end : pieces.ends) {
        put(pieces.bytes.view().substr(start, end - start), byte_form::text);
        start = end;
    }
}

void add_to_row(label_row& row, const core::label_record& label, const print_run& run,
                print_sink& sink) {
    const printer_settings& s = run.settings;
    row.labels.push_back(label);
    core::label_record& added = row.labels.back();
    if (run.print_serial) apply_serial_mask(added, run.serial);
    const std::array<line_format, line_count>& formats = line_formats(row, s);
    format_segment(label_line(added, 1), formats[0], run, row, sink);
    if (int(row.labels.size()) >= s.labels_per_line) {
        add_piece(row.pieces, line_end);
        print_lines_after_the_first(row, formats, run, sink);
        for (int extra = s.label_depth - core::line_count; extra > 0; --extra)
            add_piece(row.pieces, line_end);
        for (int gap = s.lines_between; gap > 0; --gap)
            add_piece(row.pieces, line_end);
    }
    hand_over(row, sink);
}

void finish_row(label_row& row, const print_run& run, print_sink& sink) {
    add_piece(row.pieces, line_end);
    print_lines_after_the_first(row, line_formats(row, run.settings), run, sink);
    hand_over(row, sink);
}

// Read as atoi reads it: blanks, a sign, then the digits up to the first other character.
int copies_of(const core::label_record& label) {
    const std::string_view copies = field_text(label.copies, core::copies_width);
    std::size_t at = 0;
    while (at < copies.size() && std::isspace(static_cast<unsigned char>(copies[at])))
        ++at;
    const bool negative = at < copies.size() && copies[at] == '-';
    if (at < copies.size() && (copies[at] == '-' || copies[at] == '+')) ++at;
    int value = 0;
    for (; at < copies.size() && copies[at] >= '0' && copies[at] <= '9'; ++at)
        value = value * 10 + (copies[at] - '0');
    return negative ? -value : value;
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
