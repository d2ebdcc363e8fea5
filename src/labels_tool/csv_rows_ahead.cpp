#include "labels_tool/csv_rows_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "labels_tool/byte_count.h"
#include "labels_tool/csv_reader.h"

namespace labels_tool {

namespace {

constexpr std::size_t block_size = std::size_t(1) << 20;

// Reads up to `size` bytes of the file at `offset` into `into`, again when a signal cuts the
// read short: how many, 0 at the end, -1 when the read fails.
ssize_t read_at(int descriptor, char* into, std::size_t size, off_t offset) {
    ssize_t count = 0;
    do {
        count = pread(descriptor, into, size, offset);
    } while (count < 0 && errno == EINTR);
    return count;
}

// Reads the file a block at a time from its start; false when a read fails.
template <typename Take>
bool each_block(int descriptor, Take take) {
    std::string block(block_size, '\0');
    off_t offset = 0;
    while (true) {
        const ssize_t count = read_at(descriptor, block.data(), block.size(), offset);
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

// The file's text, a block at a time, for the CSV reader; a read that fails ends it and is
// told in `failed`.
text_feed file_text(int descriptor, bool& failed) {
    return [descriptor, &failed, offset = off_t(0)](std::string& buffer) mutable {
        const std::size_t before = buffer.size();
        buffer.resize(before + block_size);
        const ssize_t count = read_at(descriptor, buffer.data() + before, block_size, offset);
        failed = count < 0;
        const auto got = std::max<ssize_t>(count, 0);
        buffer.resize(before + std::size_t(got));
        offset += got;
        return got > 0;
    };
}

}  // namespace

std::optional<long> row_past_room(int descriptor, char delimiter, const std::vector<bool>& mapped,
                                  long long room) {
    // Most files hold fewer rows than the room, told by counting their line ends alone.
    const std::optional<long long> most = rows_at_most(descriptor);
    if (!most || *most <= room) return std::nullopt;
    bool failed = false;
    bool header = true;
    long long sure = 0;  // rows that surely make a label
    long long may = 0;   // rows that may make one
    std::optional<long> past;
    csv_reading reading;
    reading.delimiter = delimiter;
    // A row surely makes a label when a column a label field takes from holds a printable
    // ASCII character (the label holds at least that); it may make one when such a column
    // holds any byte but a blank, which building the label may or may not turn into one.
    count_csv(
        file_text(descriptor, failed), mapped,
        [&](const csv_row_marks& row) {
            if (header) {
                header = false;
                return true;
            }
            sure += row.printable ? 1 : 0;
            may += row.not_blank ? 1 : 0;
            if (sure <= room) return true;
            // Every row so far sure either way: the import stops at this one.
            if (may == sure) past = row.line;
            return false;
        },
        reading);
    if (failed) return std::nullopt;
    return past;
}

}  // namespace labels_tool
