#include "labels_tool/csv_reader.h"

#include <csv.h>

#include <algorithm>

namespace labels_tool {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

struct row_builder {
    const csv_row_handler& handle_row;
    csv_row row;
    std::size_t bytes_read = 0;
    long next_row_line = 1;  // where the row after the one being read starts
    long line = 1;           // the line being fed to the parser
    bool stopped = false;
};

void add_field(void* text, std::size_t length, void* data) {
    auto& builder = *static_cast<row_builder*>(data);
    builder.row.fields.emplace_back(static_cast<const char*>(text), length);
}

void end_row(int, void* data) {
    auto& builder = *static_cast<row_builder*>(data);
    builder.row.line = builder.next_row_line;
    builder.next_row_line = builder.line + 1;
    if (!builder.stopped && !builder.handle_row(builder.row, builder.bytes_read))
        builder.stopped = true;
    builder.row.fields.clear();
}

struct parser {
    csv_parser state{};
    bool ready = false;
    parser() { ready = csv_init(&state, CSV_STRICT | CSV_STRICT_FINI) == 0; }
    ~parser() {
        if (ready) csv_free(&state);
    }
    parser(const parser&) = delete;
    parser& operator=(const parser&) = delete;
};

}  // namespace

std::optional<read_failure> read_csv(std::string_view text, const csv_row_handler& handle_row) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    parser csv;
    if (!csv.ready) return read_failure{1, "there is not memory enough to read it"};
    row_builder builder{handle_row, {}, 0, 1, 1, false};
    // Fed one line at a time, so that every row and every fault is known by its line.
    std::size_t at = 0;
    while (at < text.size() && !builder.stopped) {
        const std::size_t line_break = text.find_first_of("\r\n", at);
        std::size_t end = line_break == std::string_view::npos ? text.size() : line_break + 1;
        if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n') ++end;
        const std::string_view piece = text.substr(at, end - at);
        if (piece.find('\0') != std::string_view::npos)
            return read_failure{builder.line, "it holds a NUL byte (is it a text file?)"};
        builder.bytes_read = end;
        if (csv_parse(&csv.state, piece.data(), piece.size(), add_field, end_row, &builder) !=
            piece.size()) {
            return read_failure{builder.line,
                                "a quote stands inside a field that is not quoted, "
                                "or after the closing quote of one"};
        }
        if (line_break != std::string_view::npos) ++builder.line;
        at = end;
    }
    if (builder.stopped) return std::nullopt;
    if (csv_fini(&csv.state, add_field, end_row, &builder) != 0)
        return read_failure{builder.next_row_line, "a quoted field is not closed"};
    return std::nullopt;
}

std::string csv_line(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& field = fields[i];
        const std::size_t length = csv_write(nullptr, 0, field.data(), field.size());
        const std::size_t start = line.size();
        line.resize(start + length);
        csv_write(line.data() + start, length, field.data(), field.size());
    }
    line += "\r\n";
    return line;
}

}  // namespace labels_tool
