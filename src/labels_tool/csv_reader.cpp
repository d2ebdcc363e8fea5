#include "labels_tool/csv_reader.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace labels_tool {

namespace {

constexpr char quote = '"';
constexpr std::array<char, 3> delimiters = {',', ';', '\t'};  // the first wins a tie

// Builds each row's fields as strings. The strings of the row before are used again, so that
// their room is kept.
class field_strings {
  public:
    explicit field_strings(csv_row& row) : row_(row) {}

    void start_row(long line) {
        row_.line = line;
        count_ = 0;
    }
    void start_field() {
        if (count_ == row_.fields.size()) row_.fields.emplace_back();
        field_ = &row_.fields[count_++];
        field_->clear();
    }
    void add(std::string_view piece) { field_->append(piece); }
    void add(char ch) { *field_ += ch; }
    template <typename Blank>
    void drop_trailing(Blank is_blank) {
        while (!field_->empty() && is_blank(field_->back()))
            field_->pop_back();
    }
    void end_row() { row_.fields.resize(count_); }

  private:
    csv_row& row_;
    std::string* field_ = nullptr;
    std::size_t count_ = 0;
};

// Marks what the bytes of the columns looked at hold, without keeping them. Once a row holds a
// printable character there is nothing more to learn from it, so its other fields go unlooked.
class field_marks {
  public:
    field_marks(const std::vector<bool>& looked_at, csv_row_marks& marks)
        : looked_at_(looked_at.begin(), looked_at.end()), marks_(marks) {}

    void start_row(long line) {
        marks_ = {line, false, false};
        column_ = 0;
    }
    void start_field() {
        looking_ = !marks_.printable && column_ < looked_at_.size() && looked_at_[column_] != 0;
        ++column_;
    }
    void add(std::string_view piece) {
        if (!looking_) return;
        for (const char ch : piece) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte > 0x20 && byte < 0x7F) {
                marks_.printable = true;
                marks_.not_blank = true;
                looking_ = false;
                return;
            }
            marks_.not_blank = marks_.not_blank || !(ch == ' ' || ch == '\t');
        }
    }
    void add(char ch) { add(std::string_view(&ch, 1)); }
    // The blanks at a field's end mark nothing.
    template <typename Blank>
    void drop_trailing(Blank) {}
    void end_row() {}

  private:
    std::vector<unsigned char> looked_at_;  // a byte for each column, quicker to test than bits
    csv_row_marks& marks_;
    std::size_t column_ = 0;
    bool looking_ = false;
};

// Reads the rows of a text, one at a time, keeping count of its lines, and hands their fields'
// text to `Fields` a piece at a time. The text may be the start of a longer one still to come
// (not `whole`): a row that reaches its end, or a line end whose last byte may follow, is not
// taken, and the reader is `starved` until more is there.
template <typename Fields>
class row_reader {
  public:
    row_reader(csv_reading& reading, Fields& fields)
        : reading_(reading), fields_(fields), delimiter_(reading.delimiter) {
        for (const char ch : {quote, '\n', '\r', '\0'}) {
            stops_quoted_[static_cast<unsigned char>(ch)] = true;
            stops_unquoted_[static_cast<unsigned char>(ch)] = true;
        }
        stops_unquoted_[static_cast<unsigned char>(delimiter_)] = true;
    }

    // The text read from here on; `at` is where the reading is in it.
    void use(std::string_view text, std::size_t at, bool whole) {
        text_ = text;
        at_ = at;
        whole_ = whole;
        starved_ = false;
        bound_row(no_row_end);
    }

    // Whether the reading is at the end of the text it may read: the end of the text (the
    // reader starves unless it is whole), or past the most a row may hold (a line end inside a
    // quoted field may take the reading a byte beyond it).
    bool at_end() const {
        if (at_ < end_) return false;
        if (at_ >= row_end_) {
            too_long_ = true;
        } else {
            starved_ = starved_ || !whole_;
        }
        return true;
    }
    bool starved() const { return starved_; }
    std::size_t position() const { return at_; }
    long line() const { return line_; }

    // Back to a place passed before, with its line and count of quotes.
    struct place {
        std::size_t at = 0;
        long line = 1;
        long stray_quotes = 0;
    };
    place here() const { return {at_, line_, reading_.stray_quotes}; }
    void go_back(const place& to) {
        at_ = to.at;
        line_ = to.line;
        reading_.stray_quotes = to.stray_quotes;
    }

    // Passes over the blank lines before a row.
    void skip_blank_lines() {
        while (!at_end()) {
            const std::size_t end = line_end_length(at_);
            if (end == 0 || starved_) return;
            at_ += end;
            ++line_;
        }
    }

    // Reads the row that starts here, up to and with its line end.
    std::optional<read_failure> read_row() {
        const long first_line = line_;
        fields_.start_row(first_line);
        bound_row(at_ + longest_csv_row + 1);
        while (true) {
            fields_.start_field();
            if (std::optional<read_failure> fault = read_field()) return fault;
            if (at_end()) break;
            if (text_[at_] == delimiter_) {
                ++at_;
                continue;
            }
            at_ += line_end_length(at_);
            ++line_;
            break;
        }
        if (too_long_) return too_long(first_line);
        bound_row(no_row_end);
        fields_.end_row();
        return std::nullopt;
    }

  private:
    static constexpr std::size_t no_row_end = std::string_view::npos;

    // Lets the reading go up to `row_end`, a place in the text (no_row_end: to its end).
    void bound_row(std::size_t row_end) {
        row_end_ = row_end;
        end_ = std::min(text_.size(), row_end);
        too_long_ = false;
    }
    // The length of the line end at `at`: LF, CR LF, CR CR LF or a lone CR; 0 when none is
    // there. A CR whose next bytes are still to come starves the reader.
    std::size_t line_end_length(std::size_t at) const {
        if (text_[at] == '\n') return 1;
        if (text_[at] != '\r') return 0;
        const std::size_t after = text_.size() - at - 1;
        if (after >= 1 && text_[at + 1] == '\n') return 2;
        if (after >= 2 && text_[at + 1] == '\r' && text_[at + 2] == '\n') return 3;
        const bool known = after >= 2 || (after == 1 && text_[at + 1] != '\r') || whole_;
        starved_ = starved_ || !known;
        return 1;
    }
    bool is_blank(char ch) const { return (ch == ' ' || ch == '\t') && ch != delimiter_; }
    bool ends_field() const {
        return at_end() || text_[at_] == delimiter_ || text_[at_] == '\n' || text_[at_] == '\r';
    }
    void skip_blanks() {
        while (!at_end() && is_blank(text_[at_]))
            ++at_;
    }
    // What a row or quoted field longer than a row may be runs on for.
    static std::string past_longest_row() {
        return "runs on for more than " + std::to_string(longest_csv_row >> 20) +
               " MiB, longer than any label row";
    }
    static read_failure too_long(long line) {
        return {line, "the row that starts here " + past_longest_row() +
                          ": save the list as CSV text, one row for each label"};
    }
    read_failure nul_byte() const {
        return {line_, "it holds a NUL byte: it is no text file; save the list as CSV text"};
    }

    std::optional<read_failure> read_field() {
        skip_blanks();
        if (at_end() || text_[at_] != quote) return read_unquoted();
        if (std::optional<read_failure> fault = read_quoted()) return fault;
        const std::size_t after_quote = at_;
        skip_blanks();
        if (ends_field()) return std::nullopt;
        // Text after the closing quote goes on in the same field, the quotes themselves left
        // out ("ab" cd reads as ab cd), as spreadsheets take it; the import counts it.
        ++reading_.stray_quotes;
        fields_.add(text_.substr(after_quote, at_ - after_quote));
        return read_unquoted();
    }

    std::optional<read_failure> read_quoted() {
        const long opened = line_;
        for (++at_;;) {
            if (at_end()) {
                const std::string how = too_long_ ? past_longest_row() : "is never closed";
                return read_failure{
                    opened, "a quoted field starts here and " + how + ": add its closing quote"};
            }
            const std::size_t plain = plain_end(stops_quoted_);
            fields_.add(text_.substr(at_, plain - at_));
            at_ = plain;
            if (at_end()) continue;
            const char ch = text_[at_];
            if (ch == quote) {
                ++at_;
                if (at_end() || text_[at_] != quote) return std::nullopt;
                fields_.add(quote);  // a doubled quote
                ++at_;
            } else if (const std::size_t end = line_end_length(at_)) {
                fields_.add('\n');
                at_ += end;
                ++line_;
            } else {
                return nul_byte();
            }
        }
    }

    // The end of the plain bytes from here: the first byte marked in `stops` to look at, or
    // the end of the reading. Where the machine compares sixteen bytes at once, the bytes of a
    // field are mostly passed over in one step.
    std::size_t plain_end(const std::array<bool, 256>& stops) const {
        const char* const text = text_.data();
        const std::size_t end = end_;
        std::size_t plain = at_;
#if defined(__SSE2__)
        // A quoted field stops at no delimiter: the quote stands in for it.
        const char fifth = &stops == &stops_unquoted_ ? delimiter_ : quote;
        const __m128i quotes = _mm_set1_epi8(quote);
        const __m128i line_feeds = _mm_set1_epi8('\n');
        const __m128i returns = _mm_set1_epi8('\r');
        const __m128i nuls = _mm_setzero_si128();
        const __m128i fifths = _mm_set1_epi8(fifth);
        for (; plain + 16 <= end; plain += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + plain));
            const __m128i found = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, line_feeds)),
                _mm_or_si128(
                    _mm_or_si128(_mm_cmpeq_epi8(bytes, returns), _mm_cmpeq_epi8(bytes, nuls)),
                    _mm_cmpeq_epi8(bytes, fifths)));
            const auto marks = static_cast<unsigned>(_mm_movemask_epi8(found));
            if (marks != 0) return plain + static_cast<std::size_t>(std::countr_zero(marks));
        }
#endif
        while (plain < end && !stops[static_cast<unsigned char>(text[plain])])
            ++plain;
        return plain;
    }

    std::optional<read_failure> read_unquoted() {
        while (true) {
            // The plain bytes up to the next one to look at go in at once.
            const std::size_t plain = plain_end(stops_unquoted_);
            fields_.add(text_.substr(at_, plain - at_));
            at_ = plain;
            if (ends_field()) break;
            const char ch = text_[at_];
            if (ch == '\0') return nul_byte();
            ++reading_.stray_quotes;  // a quote inside a field that is not quoted
            fields_.add(ch);
            ++at_;
        }
        fields_.drop_trailing([this](char ch) { return is_blank(ch); });
        return std::nullopt;
    }

    csv_reading& reading_;
    Fields& fields_;
    char delimiter_;
    // The bytes a quoted field stops at to look at (a quote, a line end, a NUL), and those an
    // unquoted one stops at (those and the delimiter).
    std::array<bool, 256> stops_quoted_{};
    std::array<bool, 256> stops_unquoted_{};
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t row_end_ = no_row_end;  // the first byte past the most the row may hold
    std::size_t end_ = 0;               // where the reading stops: the text's end or row_end_
    bool whole_ = true;
    mutable bool starved_ = false;
    mutable bool too_long_ = false;
    long line_ = 1;
};

// Whether the text holds the end of its first row (a line end outside quotes after it).
bool first_row_ends(std::string_view text) {
    bool quoted = false;
    for (std::size_t at = text.find_first_not_of("\r\n"); at < text.size(); ++at) {
        if (text[at] == quote) quoted = !quoted;
        if (!quoted && (text[at] == '\r' || text[at] == '\n')) return true;
    }
    return false;
}

// Reads every row of the text `more` hands on into `fields`, and calls `row_read` with the
// bytes read so far after each; false from it stops the reading.
template <typename Fields, typename Handler>
std::optional<read_failure> read_rows(const text_feed& more, Fields& fields, Handler row_read,
                                      csv_reading& reading) {
    text_window window(more);  // the text from the first row not yet handed on
    std::size_t start = window.start();
    if (reading.delimiter == '\0') {
        // Told from the header row as far as a row may go, so that a header with no end is
        // not read to the end of the file.
        const auto header = [&] {
            return std::string_view(window.text()).substr(start, longest_csv_row + 1);
        };
        while (!window.whole() && header().size() <= longest_csv_row && !first_row_ends(header()))
            window.grow();
        reading.delimiter = header_delimiter(header());
    }
    row_reader<Fields> rows(reading, fields);
    while (true) {
        const bool whole = window.whole();
        rows.use(window.text(), start, whole);
        typename row_reader<Fields>::place row_start = rows.here();
        while (true) {
            // Blank lines passed over are let go of, however many there are.
            rows.skip_blank_lines();
            row_start = rows.here();
            if (rows.starved()) break;
            if (rows.at_end()) {
                if (whole) return std::nullopt;
                break;
            }
            std::optional<read_failure> fault = rows.read_row();
            if (rows.starved()) break;
            if (fault) return fault;
            if (!row_read(window.dropped() + rows.position())) return std::nullopt;
            row_start = rows.here();
        }
        // The row that did not end is read again with more of the text.
        rows.go_back(row_start);
        window.drop_before(row_start.at);
        start = 0;
        window.grow();
    }
}

}  // namespace

char header_delimiter(std::string_view text) {
    std::array<long, delimiters.size()> counts{};
    bool quoted = false;
    std::size_t at = text.find_first_not_of("\r\n");
    for (; at < text.size(); ++at) {
        const char ch = text[at];
        if (ch == quote) quoted = !quoted;
        if (quoted) continue;
        if (ch == '\r' || ch == '\n') break;
        for (std::size_t d = 0; d < delimiters.size(); ++d) {
            if (ch == delimiters[d]) ++counts[d];
        }
    }
    std::size_t most = 0;
    for (std::size_t d = 1; d < delimiters.size(); ++d) {
        if (counts[d] > counts[most]) most = d;
    }
    return delimiters[most];
}

std::optional<read_failure> read_csv(const text_feed& more, const csv_row_handler& handle_row,
                                     csv_reading& reading) {
    csv_row row;
    field_strings fields(row);
    return read_rows(
        more, fields, [&](std::size_t bytes_read) { return handle_row(row, bytes_read); }, reading);
}

std::optional<read_failure> read_csv(std::string_view text, const csv_row_handler& handle_row,
                                     csv_reading& reading) {
    return read_csv(whole_text_feed(text), handle_row, reading);
}

std::optional<read_failure> count_csv(const text_feed& more, const std::vector<bool>& looked_at,
                                      const csv_marks_handler& handle_row, csv_reading& reading) {
    csv_row_marks marks;
    field_marks fields(looked_at, marks);
    return read_rows(
        more, fields, [&](std::size_t) { return handle_row(marks); }, reading);
}

std::string csv_line(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += quote;
        for (char ch : fields[i]) {
            if (ch == quote) line += quote;
            line += ch;
        }
        line += quote;
    }
    line += "\r\n";
    return line;
}

}  // namespace labels_tool
