#include "labels_tool/csv_reader.h"

#include <algorithm>
#include <array>

namespace labels_tool {

namespace {

constexpr char quote = '"';
constexpr std::array<char, 3> delimiters = {',', ';', '\t'};  // the first wins a tie

// Reads the rows of a text, one at a time, keeping count of its lines. The text may be the
// start of a longer one still to come (not `whole`): a row that reaches its end, or a line end
// whose last byte may follow, is not taken, and the reader is `starved` until more is there.
class row_reader {
  public:
    explicit row_reader(csv_reading& reading) : reading_(reading), delimiter_(reading.delimiter) {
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
    std::optional<read_failure> read_row(csv_row& row) {
        // The strings of the row before are used again, so that their room is kept.
        std::size_t count = 0;
        row.line = line_;
        bound_row(at_ + longest_csv_row + 1);
        while (true) {
            if (count == row.fields.size()) row.fields.emplace_back();
            std::string& field = row.fields[count++];
            field.clear();
            if (std::optional<read_failure> fault = read_field(field)) return fault;
            if (at_end()) break;
            if (text_[at_] == delimiter_) {
                ++at_;
                continue;
            }
            at_ += line_end_length(at_);
            ++line_;
            break;
        }
        if (too_long_) return too_long(row.line);
        bound_row(no_row_end);
        row.fields.resize(count);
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

    std::optional<read_failure> read_field(std::string& field) {
        skip_blanks();
        if (at_end() || text_[at_] != quote) return read_unquoted(field);
        if (std::optional<read_failure> fault = read_quoted(field)) return fault;
        const std::size_t after_quote = at_;
        skip_blanks();
        if (ends_field()) return std::nullopt;
        // Text after the closing quote: the quotes were part of the text, as spreadsheets take it.
        ++reading_.stray_quotes;
        field.append(text_.substr(after_quote, at_ - after_quote));
        return read_unquoted(field);
    }

    std::optional<read_failure> read_quoted(std::string& field) {
        const long opened = line_;
        for (++at_;;) {
            if (at_end()) {
                const std::string how = too_long_ ? past_longest_row() : "is never closed";
                return read_failure{
                    opened, "a quoted field starts here and " + how + ": add its closing quote"};
            }
            std::size_t plain = at_;
            while (plain < end_ && !is_special_quoted(text_[plain]))
                ++plain;
            field.append(text_.substr(at_, plain - at_));
            at_ = plain;
            if (at_end()) continue;
            const char ch = text_[at_];
            if (ch == quote) {
                ++at_;
                if (at_end() || text_[at_] != quote) return std::nullopt;
                field += quote;  // a doubled quote
                ++at_;
            } else if (const std::size_t end = line_end_length(at_)) {
                field += '\n';
                at_ += end;
                ++line_;
            } else {
                return nul_byte();
            }
        }
    }

    // Whether the byte is one a quoted field stops at to look at: a quote, a line end or a NUL.
    bool is_special_quoted(char ch) const { return stops_quoted_[static_cast<unsigned char>(ch)]; }

    // Whether the byte is one an unquoted field stops at to look at: those and the delimiter.
    bool is_special_unquoted(char ch) const {
        return stops_unquoted_[static_cast<unsigned char>(ch)];
    }

    std::optional<read_failure> read_unquoted(std::string& field) {
        while (true) {
            // The plain bytes up to the next one to look at go in at once.
            std::size_t plain = at_;
            while (plain < end_ && !is_special_unquoted(text_[plain]))
                ++plain;
            field.append(text_.substr(at_, plain - at_));
            at_ = plain;
            if (ends_field()) break;
            const char ch = text_[at_];
            if (ch == '\0') return nul_byte();
            ++reading_.stray_quotes;  // a quote inside a field that is not quoted
            field += ch;
            ++at_;
        }
        while (!field.empty() && is_blank(field.back()))
            field.pop_back();
        return std::nullopt;
    }

    csv_reading& reading_;
    char delimiter_;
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
    row_reader rows(reading);
    csv_row row;
    while (true) {
        const bool whole = window.whole();
        rows.use(window.text(), start, whole);
        row_reader::place row_start = rows.here();
        while (true) {
            // Blank lines passed over are let go of, however many there are.
            rows.skip_blank_lines();
            row_start = rows.here();
            if (rows.starved()) break;
            if (rows.at_end()) {
                if (whole) return std::nullopt;
                break;
            }
            std::optional<read_failure> fault = rows.read_row(row);
            if (rows.starved()) break;
            if (fault) return fault;
            if (!handle_row(row, window.dropped() + rows.position())) return std::nullopt;
            row_start = rows.here();
        }
        // The row that did not end is read again with more of the text.
        rows.go_back(row_start);
        window.drop_before(row_start.at);
        start = 0;
        window.grow();
    }
}

std::optional<read_failure> read_csv(std::string_view text, const csv_row_handler& handle_row,
                                     csv_reading& reading) {
    return read_csv(whole_text_feed(text), handle_row, reading);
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
