// Feeds arbitrary bytes to the CSV reader and the labels it makes: rows come in order of their
// lines, no field keeps a CR, the text handed on in small pieces reads as the same rows, every
// row written out again reads back as the same fields (with no stray quote), counting the rows
// tells the same of them as reading them, and every label built from a row keeps its fields
// inside their widths.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companion_locale.h"
#include "fuzz_check.h"
#include "labels_tool/column_map.h"
#include "labels_tool/csv_reader.h"
#include "labels_tool/label_building.h"

namespace {

void require_terminated(const core::label_record& label) {
    for (const auto& key : label.keys)
        require(key[core::key_width - 1] == '\0');
    for (const auto& line : label.lines)
        require(line[core::line_width - 1] == '\0');
    require(label.copies[core::copies_width - 1] == '\0');
}

// The text handed on in pieces of `size` bytes, as an import's input comes a block at a time.
labels_tool::text_feed pieces_of(std::string_view text, std::size_t size) {
    return [text, size, at = std::size_t(0)](std::string& buffer) mutable {
        if (at >= text.size()) return false;
        buffer.append(text.substr(at, size));
        at += size;
        return true;
    };
}

std::vector<std::vector<std::string>> rows_of(std::string_view text, bool& failed,
                                              long& stray_quotes, std::size_t piece_size) {
    std::vector<std::vector<std::string>> rows;
    long last_line = 0;
    labels_tool::csv_reading reading;
    failed = labels_tool::read_csv(
                 pieces_of(text, piece_size),
                 [&](const labels_tool::csv_row& row, std::size_t read) {
                     require(row.line > last_line && read <= text.size());
                     last_line = row.line;
                     for (const std::string& field : row.fields)
                         require(field.find('\r') == std::string::npos);
                     rows.push_back(row.fields);
                     return true;
                 },
                 reading)
                 .has_value();
    stray_quotes = reading.stray_quotes;
    return rows;
}

// What a row holds in the columns looked at: told from its fields as read, or by counting.
struct row_marks {
    long line = 0;
    bool printable = false;
    bool not_blank = false;
    bool operator==(const row_marks&) const = default;
};

// The end of a reading: whether it failed, and where and why.
struct reading_end {
    bool failed = false;
    long line = 0;
    std::string reason;
    bool operator==(const reading_end&) const = default;
};

reading_end end_of(const std::optional<labels_tool::read_failure>& failure) {
    if (!failure) return {};
    return {true, failure->line, failure->reason};
}

std::vector<row_marks> marks_read(std::string_view text, const std::vector<bool>& looked_at,
                                  reading_end& end) {
    std::vector<row_marks> marks;
    labels_tool::csv_reading reading;
    end = end_of(labels_tool::read_csv(
        text,
        [&](const labels_tool::csv_row& row, std::size_t) {
            row_marks mark{row.line};
            for (std::size_t column = 0; column < row.fields.size(); ++column) {
                if (column >= looked_at.size() || !looked_at[column]) continue;
                for (const char ch : row.fields[column]) {
                    const auto byte = static_cast<unsigned char>(ch);
                    mark.printable = mark.printable || (byte > 0x20 && byte < 0x7F);
                    mark.not_blank = mark.not_blank || !(ch == ' ' || ch == '\t');
                }
            }
            marks.push_back(mark);
            return true;
        },
        reading));
    return marks;
}

std::vector<row_marks> marks_counted(std::string_view text, const std::vector<bool>& looked_at,
                                     std::size_t piece_size, reading_end& end) {
    std::vector<row_marks> marks;
    labels_tool::csv_reading reading;
    end = end_of(labels_tool::count_csv(
        pieces_of(text, piece_size), looked_at,
        [&](const labels_tool::csv_row_marks& row) {
            marks.push_back({row.line, row.printable, row.not_blank});
            return true;
        },
        reading));
    return marks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool failed = false;
    long stray_quotes = 0;
    const std::vector<std::vector<std::string>> rows =
        rows_of(text, failed, stray_quotes, std::max<std::size_t>(text.size(), 1));
    // Read in pieces, wherever they end, the text gives the same rows.
    bool failed_in_pieces = false;
    long strays_in_pieces = 0;
    const std::size_t piece = 1 + (size > 0 ? data[0] % 13 : 0);
    require(rows_of(text, failed_in_pieces, strays_in_pieces, piece) == rows &&
            failed_in_pieces == failed && strays_in_pieces == stray_quotes);
    // Counting the rows finds the same rows, faults and lines as reading them, and marks what
    // their fields hold in the columns looked at (chosen by the second byte) as they read.
    std::vector<bool> looked_at;
    for (int column = 0; column < 8; ++column)
        looked_at.push_back(size > 1 && (data[1] >> column & 1) != 0);
    reading_end read_end;
    reading_end counted_end;
    require(marks_counted(text, looked_at, piece, counted_end) ==
                marks_read(text, looked_at, read_end) &&
            counted_end == read_end);
    if (rows.empty()) return 0;
    std::string written;
    for (const auto& row : rows)
        written += labels_tool::csv_line(row);
    bool rewritten_failed = false;
    long rewritten_strays = 0;
    require(rows_of(written, rewritten_failed, rewritten_strays, written.size()) == rows &&
            !rewritten_failed && rewritten_strays == 0);

    std::optional<labels_tool::column_map> map = labels_tool::default_column_map(rows.front());
    if (!map) {
        auto parsed =
            labels_tool::parse_column_map("line1=1,2;line2=3;key1=2;copies=4", rows.front());
        if (!std::holds_alternative<labels_tool::column_map>(parsed)) return 0;
        map = std::get<labels_tool::column_map>(parsed);
    }
    labels_tool::import_summary summary;
    labels_tool::label_source source;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        labels_tool::fill_row_source(*map, rows[r], source);
        const auto label = labels_tool::build_label(source, summary);
        if (label) require_terminated(*label);
    }
    return 0;
}
