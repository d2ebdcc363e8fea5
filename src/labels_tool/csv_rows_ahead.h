#pragma once
// Telling, before a CSV file's labels are written, whether it holds more of them than the
// database has room for: it is read once more by the CSV reader the import reads it with, so
// that its rows and their lines are the import's own, without building a label. A row surely
// makes a label when a column a label field takes from holds a printable ASCII character (the
// label holds at least that); it may make one when such a column holds any byte but a blank.
// The file is refused ahead only when every row up to the one past the room is sure either
// way, so the refusal names the very row the import would stop at; otherwise the import finds
// it as it goes.
#include <cstddef>
#include <optional>
#include <vector>

namespace labels_tool {

// The line of the row whose label would be one more than `room`, when the regular file
// `descriptor` (read with pread, its offset untouched) tells it for certain; nothing when the
// labels fit, or may fit, or the file cannot be read. `mapped` says which columns (from 0) feed
// a label field; the first row is the header.
std::optional<long> row_past_room(int descriptor, char delimiter, const std::vector<bool>& mapped,
                                  long long room);

}  // namespace labels_tool
