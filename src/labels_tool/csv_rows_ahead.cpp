#include "labels_tool/csv_rows_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "labels_tool/byte_count.h"
#include "labels_tool/text_window.h"

namespace labels_tool {

namespace {

constexpr std::size_t block_size = std::size_t(1) << 20;
constexpr char quote = '"';

// Reads the file a block at a time from its start; false when a read fails.
template <typename Take>
bool each_block(int descriptor, Take take) {
    std::string block(block_size, '\0');
    off_t offset = 0;
    while (true) {
        const ssize_t count = pread(descriptor, block.data(), block.size(), offset);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        if (count == 0) return true;
        if (!take(std::string_view(block.data(), std::size_t(count)))) return true;
        offset += count;
    }
}

// At most how many rows follow the header: a row but the last ends with a line end.
std::optional<long long> rows_at_most(int descriptor) {
    long long ends = 0;
    bool ends_open = false;  // the file so far does not end with a line end
    bool cr_before = false;  // the block before ended with a CR
    const bool read = each_block(descriptor, [&](std::string_view block) {
        ends += static_cast<long long>(count_byte(block, '\n'));
        // A CR ends a line of its own unless an LF follows it.
        for (std::size_t at = block.find('\r'); at != std::string_view::npos;
             at = block.find('\r', at + 1)) {
            if (at + 1 == block.size() || block[at + 1] != '\n') ++ends;
        }
        if (cr_before && block.front() == '\n') --ends;  // the CR before was of a CR LF
        cr_before = block.back() == '\r';
        ends_open = block.back() != '\n' && block.back() != '\r';
        return true;
    });
    if (!read) return std::nullopt;
    return ends + (ends_open ? 1 : 0) - 1;
}

// The reader's rows, from the raw bytes: which columns hold what, and the line each starts on.
class row_scan {
  public:
    row_scan(char delimiter, const std::vector<bool>& mapped, long long room)
        : delimiter_(delimiter), mapped_(mapped), room_(room) {
        for (const char ch : {delimiter, '\r', '\n', '\0'})
            stops_unquoted_[static_cast<unsigned char>(ch)] = true;
        for (const char ch : {quote, '\r', '\n', '\0'})
            stops_quoted_[static_cast<unsigned char>(ch)] = true;
    }

    // Takes the next bytes; false once the scan knows its answer (or cannot know it).
    bool take(std::string_view bytes) {
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        while (at < end) {
            // Inside a field whose bytes tell nothing more, up to the next one that matters.
            if (passing_over()) {
                const auto& stops = state_ == state::quoted ? stops_quoted_ : stops_unquoted_;
                while (at < end && !stops[static_cast<unsigned char>(*at)])
                    ++at;
                if (at == end) break;
            }
            if (!take(*at++)) return false;
        }
        return true;
    }

    // The end of the file.
    void finish() {
        lines_ += pending_crs_;
        pending_crs_ = 0;
        // A quoted field never closed makes no row: the reader stops there.
        if (!done_ && state_ != state::quoted && row_started_) end_row();
    }

    std::optional<long> answer() const { return answer_; }

  private:
    enum class state { field_start, unquoted, quoted, quote_in_quoted, after_quote };

    bool is_blank(char ch) const { return (ch == ' ' || ch == '\t') && ch != delimiter_; }
    bool column_mapped() const { return column_ < mapped_.size() && mapped_[column_]; }
    // In a field's text that no longer changes what the row makes (a column no label field
    // takes, or a row already sure), with no line end waiting for its next byte.
    bool passing_over() const {
        return (state_ == state::unquoted || state_ == state::quoted) && pending_crs_ == 0 &&
               (row_sure_ || !column_mapped());
    }

    void count_line_end(char ch) {
        // LF, CR LF and CR CR LF end one line; a CR with no LF after it ends one of its own.
        if (ch == '\n') {
            ++lines_;
            pending_crs_ = 0;
        } else if (pending_crs_ == 2) {
            ++lines_;
        } else {
            ++pending_crs_;
        }
    }

    // A byte of a field's text.
    void mark(char ch) {
        if (!column_mapped()) return;
        const auto byte = static_cast<unsigned char>(ch);
        row_sure_ = row_sure_ || (byte > 0x20 && byte < 0x7F);
        row_may_ = row_may_ || !(ch == ' ' || ch == '\t');
    }

    bool take(char ch) {
        if (ch == '\r' || ch == '\n') {
            count_line_end(ch);
            if (state_ == state::quoted) {
                mark(ch);
                return true;
            }
            if (row_started_) end_row();
            state_ = state::field_start;
            column_ = 0;
            row_started_ = false;
            return !done_;
        }
        lines_ += pending_crs_;
        pending_crs_ = 0;
        if (ch == '\0') return false;  // the reader stops at a NUL byte: no answer
        if (!row_started_) {
            row_started_ = true;
            row_line_ = lines_ + 1;
        }
        switch (state_) {
            case state::field_start:
                if (is_blank(ch)) break;
                if (ch == quote) {
                    state_ = state::quoted;
                } else if (ch == delimiter_) {
                    ++column_;
                } else {
                    state_ = state::unquoted;
                    mark(ch);
                }
                break;
            case state::unquoted:
                if (ch == delimiter_) {
                    ++column_;
                    state_ = state::field_start;
                } else {
                    mark(ch);
                }
                break;
            case state::quoted:
                if (ch == quote) {
                    state_ = state::quote_in_quoted;
                } else {
                    mark(ch);
                }
                break;
            case state::quote_in_quoted:
                if (ch == quote) {  // a doubled quote
                    mark(ch);
                    state_ = state::quoted;
                    break;
                }
                state_ = state::after_quote;
                [[fallthrough]];
            case state::after_quote:
                if (is_blank(ch)) break;
                if (ch == delimiter_) {
                    ++column_;
                    state_ = state::field_start;
                } else {
                    mark(ch);  // text after the closing quote is the field's
                    state_ = state::unquoted;
                }
                break;
        }
        return true;
    }

    void end_row() {
        if (!header_read_) {
            header_read_ = true;
        } else {
            sure_ += row_sure_ ? 1 : 0;
            may_ += row_may_ ? 1 : 0;
            if (sure_ > room_) {
                // Every row so far sure either way: the import stops at this one.
                if (may_ == sure_) answer_ = row_line_;
                done_ = true;
            }
        }
        row_sure_ = false;
        row_may_ = false;
    }

    char delimiter_;
    std::array<bool, 256> stops_unquoted_{};  // bytes an unquoted field's text ends or fails at
    std::array<bool, 256> stops_quoted_{};    // and a quoted one's
    const std::vector<bool>& mapped_;
    long long room_;
    state state_ = state::field_start;
    std::size_t column_ = 0;
    bool row_started_ = false;
    bool row_sure_ = false;
    bool row_may_ = false;
    bool header_read_ = false;
    long lines_ = 0;  // line ends passed
    int pending_crs_ = 0;
    long row_line_ = 0;
    long long sure_ = 0;  // rows that surely make a label
    long long may_ = 0;   // rows that may make one
    bool done_ = false;
    std::optional<long> answer_;
};

}  // namespace

std::optional<long> row_past_room(int descriptor, char delimiter, const std::vector<bool>& mapped,
                                  long long room) {
    // Most files hold fewer rows than the room, told by counting their line ends alone.
    const std::optional<long long> most = rows_at_most(descriptor);
    if (!most || *most <= room) return std::nullopt;
    row_scan scan(delimiter, mapped, room);
    bool first = true;
    bool stopped = false;
    const bool read = each_block(descriptor, [&](std::string_view block) {
        if (first && block.starts_with(utf8_byte_order_mark))
            block.remove_prefix(utf8_byte_order_mark.size());
        first = false;
        stopped = !scan.take(block);
        return !stopped;
    });
    if (!read) return std::nullopt;
    if (!stopped) scan.finish();
    return scan.answer();
}

}  // namespace labels_tool
