#pragma once
// Reading a CSV file through libcsv: fields quoted or not, quotes doubled inside quoted fields,
// commas and line breaks inside them, lines ended by CR LF, LF or CR alike, blank lines passed
// over. A byte order mark at the start is dropped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace labels_tool {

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

// Reads every row of `text`. A fault (a quote inside an unquoted field, a quoted field that is
// not closed, a NUL byte) stops the reading and is returned with the line it is on.
std::optional<read_failure> read_csv(std::string_view text, const csv_row_handler& handle_row);

// One row of a CSV file: every field quoted, ended by CR LF.
std::string csv_line(const std::vector<std::string>& fields);

}  // namespace labels_tool
