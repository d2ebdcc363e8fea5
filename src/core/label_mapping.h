#pragma once
// Turning the lines of one record into a label: the ten fields a record can feed, which
// lines of a record feed each of them, and the rule that joins those lines into the field's
// text. Kept apart from the import's screens, for any reader of mailing lists.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/label_record.h"
#include "core/label_record_layout.h"

namespace core {

constexpr int mapped_field_count = 10;
constexpr int max_record_length = 20;  // lines per record

// Where a field goes in the label, and how many of its characters reach it.
struct mapped_field {
    const char* name;  // as the user sees it
    bool is_key;       // a key, else a label line
    int index;         // key1-key4 or line1-line6, from 0
    std::size_t width;
};

// Fields 1-10 in the order the user maps them: the six lines, then the four keys.
inline constexpr std::array<mapped_field, mapped_field_count> mapped_fields = {{
    {"first line", false, 0, line_width - 1},
    {"second line", false, 1, line_width - 1},
    {"third line", false, 2, line_width - 1},
    {"forth line", false, 3, line_width - 1},
    {"fifth line", false, 4, line_width - 1},
    {"sixth line", false, 5, line_width - 1},
    {"first key", true, 0, key_width - 1},
    {"second key", true, 1, key_width - 1},
    {"third key", true, 2, key_width - 1},
    {"forth key", true, 3, key_width - 1},
}};

// For each field (from 0) and each line of a record (from 0): whether that line is part of
// that field. Any number of lines may feed one field, and one line several fields.
using field_lines = std::array<bool, max_record_length>;
using field_map = std::array<field_lines, mapped_field_count>;

// The text of a field fed by `parts`, in order: each part is appended (up to a NUL byte, which
// ends its text), the whole text is trimmed of white space at both ends and one blank is
// appended; of the result the first `width` characters are kept, every vertical tab and
// backspace is removed from them and the white space at both ends is dropped. So the lines
// are joined by one blank while blanks at the start of a later line stay inside the text.
std::string joined_field(std::span<const std::string_view> parts, std::size_t width);

// A field map read once for a run of records of one length: for each field, the lines that
// feed it, in order.
struct field_feed {
    std::array<std::uint8_t, max_record_length> lines{};
    std::size_t count = 0;
};
using record_feeds = std::array<field_feed, mapped_field_count>;

// The feeds of `map` for records of `record_length` lines (lines beyond the map feed nothing).
record_feeds feeds_of(const field_map& map, std::size_t record_length);

// The label a record makes, written in its file form (what encode_label makes of it) into
// `bytes`, every byte of them, without a label in between: its ten fields as the feeds say (a
// field no line feeds is empty) and copies "01", as for any new label. `record` holds the
// record's lines from its first, at least the lines the feeds were made for.
void write_label_bytes(const record_feeds& feeds, std::span<const std::string> record,
                       label_bytes& bytes);

}  // namespace core
