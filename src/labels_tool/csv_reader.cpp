#include "labels_tool/csv_reader.h"

#include <array>

namespace labels_tool {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr char quote = '"';
constexpr std::array<char, 3> delimiters = {',', ';', '\t'};  // the first wins a tie

// The length of the line end at `at`: LF, CR LF, CR CR LF or a lone CR; 0 when none is there.
std::size_t line_end_length(std::string_view text, std::size_t at) {
    if (text[at] == '\n') return 1;
    if (text[at] != '\r') return 0;
    if (text.substr(at, 3) == "\r\r\n") return 3;
    if (text.substr(at, 2) == "\r\n") return 2;
    return 1;
}

// Reads the rows of a text, one at a time, keeping count of its lines.
class row_reader {
  public:
    row_reader(std::string_view text, csv_reading& reading)
        : text_(text), reading_(reading), delimiter_(reading.delimiter) {}

    bool at_end() const { return at_ >= text_.size(); }
    std::size_t position() const { return at_; }

    // Passes over the blank lines before a row.
    void skip_blank_lines() {
        while (!at_end()) {
            const std::size_t end = line_end_length(text_, at_);
            if (end == 0) return;
            at_ += end;
            ++line_;
        }
    }

    // Reads the row that starts here, up to and with its line end.
    std::optional<read_failure> read_row(csv_row& row) {
        // The strings of the row before are used again, so that their room is kept.
        std::size_t count = 0;
        row.line = line_;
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
            at_ += line_end_length(text_, at_);
            ++line_;
            break;
        }
        row.fields.resize(count);
        return std::nullopt;
    }

  private:
    bool is_blank(char ch) const { return (ch == ' ' || ch == '\t') && ch != delimiter_; }
    bool ends_field() const {
        return at_end() || text_[at_] == delimiter_ || line_end_length(text_, at_) > 0;
    }
    void skip_blanks() {
        while (!at_end() && is_blank(text_[at_]))
            ++at_;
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
            if (at_end())
                return read_failure{opened,
                                    "a quoted field starts here and is never closed: add its "
                                    "closing quote"};
            std::size_t plain = at_;
            while (plain < text_.size() && !is_special_quoted(text_[plain]))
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
            } else if (const std::size_t end = line_end_length(text_, at_)) {
                field += '\n';
                at_ += end;
                ++line_;
            } else {
                return nul_byte();
            }
        }
    }

    // Whether the byte is one a quoted field stops at to look at.
    static bool is_special_quoted(char ch) {
        return ch == quote || ch == '\n' || ch == '\r' || ch == '\0';
    }

    // Whether the byte is one an unquoted field stops at to look at: a line end, the
    // delimiter, a quote or a NUL byte.
    bool is_special_unquoted(char ch) const {
        return ch == delimiter_ || ch == '\n' || ch == '\r' || ch == quote || ch == '\0';
    }

    std::optional<read_failure> read_unquoted(std::string& field) {
        while (true) {
            // The plain bytes up to the next one to look at go in at once.
            std::size_t plain = at_;
            while (plain < text_.size() && !is_special_unquoted(text_[plain]))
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

    std::string_view text_;
    csv_reading& reading_;
    char delimiter_;
    std::size_t at_ = 0;
    long line_ = 1;
};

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

std::optional<read_failure> read_csv(std::string_view text, const csv_row_handler& handle_row,
                                     csv_reading& reading) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    if (reading.delimiter == '\0') reading.delimiter = header_delimiter(text);
    row_reader rows(text, reading);
    csv_row row;
    for (rows.skip_blank_lines(); !rows.at_end(); rows.skip_blank_lines()) {
        if (std::optional<read_failure> fault = rows.read_row(row)) return fault;
        if (!handle_row(row, rows.position())) return std::nullopt;
    }
    return std::nullopt;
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
