/*
 * Turns a stream of printer bytes into pages of placed glyphs and passes each finished page to a
 * sink. feed takes the bytes one at a time, and the state is kept between calls, so a stream may
 * be split anywhere, even inside an escape sequence. Text goes through print, which places glyphs
 * at the current line and column; line feeds, form feeds and full lines move that position and
 * hand on pages. finish must come after the last feed, since it hands on the page still being
 * filled. Once stopped_ is set, further bytes are ignored.
 */
#include "render/stream_interpreter.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "render/escape_sequences.h"

namespace render {

namespace {

constexpr std::uint8_t line_feed_code = 10;
constexpr std::uint8_t form_feed_code = 12;
constexpr std::uint8_t carriage_return_code = 13;
constexpr std::uint8_t shift_out_code = 14;  // double width to the end of the line
constexpr std::uint8_t dc4_code = 20;        // double width off
constexpr std::uint8_t escape_code = 27;
constexpr std::uint8_t blank_code = 32;
constexpr std::uint8_t delete_code = 127;
constexpr std::uint8_t no_break_space_code = 255;

// Letter quality takes 1 or the digit "1", draft 0 or "0"; other values change nothing.
std::optional<bool> letter_quality_choice(std::uint8_t value) {
    if (value == 1 || value == '1') return true;
    if (value == 0 || value == '0') return false;
    return std::nullopt;
}

}  // namespace

stream_interpreter::stream_interpreter(page_format format, page_sink sink, line_overflow overflow)
    : format_(format), sink_(std::move(sink)), overflow_(overflow) {
    if (format_.columns < 1) format_.columns = 1;
    if (format_.page_lines < 1) format_.page_lines = 1;
    escape_.reserve(longest_escape_header);
    // Carriage returns let a stream print over one line without end, so a page's glyphs need a
    // limit to bound its memory. The factors are widened before multiplying, so the product is not
    // formed in int.
    most_glyphs_ = std::size_t(format_.columns) * std::size_t(format_.page_lines) *
                   std::size_t(most_glyphs_per_cell);
}

void stream_interpreter::feed(std::string_view bytes) {
    for (char byte : bytes) {
        if (stopped_) return;
        take(std::uint8_t(byte));
    }
}

stream_end stream_interpreter::finish() {
    stream_end end;
    if (in_escape_) end.unfinished_escape_bytes = 1 + escape_read_;
    // A page with only line feeds on it counts as touched and is handed on; one with only blanks
    // is not. After a stop the partial page is withheld.
    if (!stopped_ && (page_touched_ || !page_.glyphs.empty())) hand_on_page(0);
    end.pages = pages_;
    end.overfull_page = overfull_page_;
    end.overwide_page = overwide_page_;
    end.overwide_line = overwide_line_;
    end.overwide_columns = overwide_columns_;
    end.widest_line = widest_line_;
    return end;
}

void stream_interpreter::take(std::uint8_t byte) {
    if (in_escape_) {
        take_escape_byte(byte);
        return;
    }
    switch (byte) {
        case line_feed_code:
            line_feed();
            break;
        case form_feed_code:
            form_feed();
            break;
        case carriage_return_code:
            state_.column = 0;
            break;
        case shift_out_code:
            state_.style.double_width = true;
            break;
        case dc4_code:
            state_.style.double_width = false;
            break;
        case escape_code:
            in_escape_ = true;
            escape_.clear();
            escape_length_ = 0;
            escape_read_ = 0;
            header_read_ = false;
            break;
        default:
            // Other control codes and DEL print nothing; text is every other byte.
            if (byte >= blank_code && byte != delete_code) print(byte);
            break;
    }
}

// Collects the bytes after ESC until their length is known, obeys the sequence once, then skips
// the rest. With a length of 2, the first byte returns early and the second is obeyed and ends the
// sequence. If longest_escape_header bytes give no length, the sequence ends with them.
void stream_interpreter::take_escape_byte(std::uint8_t byte) {
    ++escape_read_;
    if (!header_read_) {
        escape_.push_back(byte);
        if (escape_length_ == 0) {
            std::optional<std::size_t> length = escape_sequence_length(std::span(escape_));
            if (length) {
                escape_length_ = *length;
            } else if (escape_.size() >= longest_escape_header) {
                escape_length_ = escape_.size();
            }
        }
        // The parameters are kept up to the header's end; bit image data is only counted.
        if (escape_length_ == 0 ||
            escape_.size() < std::min(escape_length_, longest_escape_header)) {
            return;
        }
        header_read_ = true;
        obey_escape();
    }
    if (escape_read_ >= escape_length_) in_escape_ = false;
}

void stream_interpreter::obey_escape() {
    switch (escape_[0]) {
        case '@':
            // Only the style is reset; the line, the column and the page stay as they are.
            state_.style = glyph_style{};
            break;
        case 'E':
            state_.style.bold = true;
            break;
        case 'F':
            state_.style.bold = false;
            break;
        case '4':
            state_.style.italic = true;
            break;
        case '5':
            state_.style.italic = false;
            break;
        case 'x':
            if (auto choice = letter_quality_choice(escape_[1])) {
                state_.style.letter_quality = *choice;
            }
            break;
        default:
            break;
    }
}

void stream_interpreter::print(std::uint8_t code) {
    // A line that reaches the right margin goes on at the start of the next line, where the
    // line feed has ended double width.
    if (state_.column + glyph_width() > format_.columns) {
        if (overflow_ == line_overflow::refuse) {
            note_overwide(state_.column + glyph_width());
            // The column still advances though nothing is placed, so the full width of the line
            // gets measured.
            state_.column += glyph_width();
            return;
        }
        line_feed();
        // The line feed may have handed on a page that the sink refused.
        if (stopped_) return;
    }
    if (code != blank_code && code != no_break_space_code) {
        if (page_.glyphs.size() >= most_glyphs_) {
            overfull_page_ = page_.number;
            stopped_ = true;
            return;
        }
        page_.glyphs.push_back({state_.line, state_.column, code, state_.style});
        page_touched_ = true;
    }
    // The width is asked for again, because the line feed above may have ended double width.
    state_.column += glyph_width();
    widest_line_ = std::max(widest_line_, state_.column);
}

int stream_interpreter::glyph_width() const {
    return state_.style.double_width ? 2 : 1;
}

void stream_interpreter::note_overwide(int columns) {
    if (overwide_page_ == 0) {
        overwide_page_ = page_.number;
        overwide_line_ = state_.line;
    }
    overwide_columns_ = std::max(overwide_columns_, columns);
}

void stream_interpreter::line_feed() {
    // The stop waits for the end of the overwide line, so that overwide_columns_ covers all of it.
    if (overwide_page_ != 0) {
        stopped_ = true;
        return;
    }
    state_.column = 0;
    state_.style.double_width = false;
    if (state_.line + 1 >= format_.page_lines) {
        // The stock line runs on over pages that filled up: with 66 lines a page it goes 0, 66,
        // 132. A form feed starts it at 0 again.
        hand_on_page(page_.stock_line + format_.page_lines);
        return;
    }
    ++state_.line;
    page_touched_ = true;
}

void stream_interpreter::form_feed() {
    if (overwide_page_ != 0) {
        stopped_ = true;
        return;
    }
    state_.column = 0;
    state_.style.double_width = false;
    // Unlike finish, this hands on the page even when nothing is on it.
    hand_on_page(0);
}

void stream_interpreter::hand_on_page(int next_stock_line) {
    printed_page finished = std::move(page_);
    // Counted before the sink is called, so a page the sink refuses is still in the total.
    finished.number = ++pages_;
    finished.end_line = state_.line;
    page_ = printed_page{};
    page_.number = pages_ + 1;
    page_.stock_line = next_stock_line;
    // The new page starts untouched, so a stream ending with the line feed that filled a page adds
    // no empty one.
    page_touched_ = false;
    state_.line = 0;
    if (!sink_(std::move(finished))) stopped_ = true;
}

}  // namespace render
