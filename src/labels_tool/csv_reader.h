#pragma once
// Reading a CSV file as spreadsheets read it: fields quoted or not, quotes doubled inside
// quoted fields, delimiters and line breaks inside them, the blanks around an unquoted field
// dropped, blank lines passed over. A line ends with LF, CR LF, CR CR LF or a lone CR; a line
// break inside a quoted field is kept as LF. A quote inside a field that is not quoted (5"
// disk), or text after the closing quote of one, is kept as a character and counted. The
// delimiter (comma, semicolon or tab) is the one the header row uses most, unless one is
// given. A byte order mark at the start is dropped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "labels_tool/text_window.h"

namespace labels_tool {

// The most bytes a row may hold before its line end: far more than any label row needs, so
// that a quote never closed does not make the reader hold the rest of the file.
constexpr std::size_t longest_csv_row = std::size_t(1) << 20;

struct csv_row {
    std::vector<std::string> fields;
    long line = 0;  // the line the row starts on, from 1
};

struct read_failure {
    long line = 0;
    std::string reason;
};

// Called with each row and how many bytes of the text have been read; false stops the reading.
using csv_row_handler = std::function<bool(const csv_row& row, std::size_t bytes_read)>;

struct csv_reading {
    char delimiter = '\0';  // given, or '\0' to tell it from the header row; the one used
    long stray_quotes = 0;  // quotes kept as characters of fields that are not quoted
};

// Reads every row of the text `more` hands on, holding only the rows not yet read: a row, a
// quoted field or a line end cut by the end of a block is read on with the next. The handler
// is told how many bytes of the text are read with each row (a byte order mark included). A
// fault (a quoted field that is not closed, a NUL byte) stops the reading and is returned with
// the line it is on. A row longer than longest_csv_row is such a fault, on the line where the
// quoted field it runs on in starts, else on its own first line.
std::optional<read_failure> read_csv(const text_feed& more, const csv_row_handler& handle_row,
                                     csv_reading& reading);
// The same for a text held whole.
std::optional<read_failure> read_csv(std::string_view text, const csv_row_handler& handle_row,
                                     csv_reading& reading);

// What counting a row tells of it: its line, and what the bytes of the columns looked at hold.
struct csv_row_marks {
    long line = 0;           // the line the row starts on, from 1
    bool printable = false;  // a printable ASCII character other than a blank
    bool not_blank = false;  // any byte but a blank (a space or a tab)
};

// Called with the marks of each row counted; false stops the counting.
using csv_marks_handler = std::function<bool(const csv_row_marks& marks)>;

// Reads the rows as read_csv does, with the same lines and faults, but builds no field's text:
// it tells of each row what the bytes of its fields hold in the columns (from 0) marked in
// `looked_at`, so that telling how many rows make a label costs little more than finding them.
std::optional<read_failure> count_csv(const text_feed& more, const std::vector<bool>& looked_at,
                                      const csv_marks_handler& handle_row, csv_reading& reading);

// The delimiter the first row of `text` uses most outside quotes: ',', ';' or '\t' (',' when
// it uses none).
char header_delimiter(std::string_view text);

// One row of a CSV file: every field quoted, separated by commas, ended by CR LF.
std::string csv_line(const std::vector<std::string>& fields);

}  // namespace labels_tool
