#include "core/label_mapping.h"

#include <algorithm>
#include <cstring>

#include "core/byte_runs.h"
#include "core/text.h"

namespace core {

namespace {

constexpr char vertical_tab = 0x0B;
constexpr char backspace = 0x08;
constexpr char new_label_copies[] = "01";

inline std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

inline std::string_view without_leading_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The text a part adds to a join: up to a NUL byte (which ends a line's text as it ends a
// label field's), without the blanks at its end; and whether it may hold a vertical tab or a
// backspace, which the join removes. The blanks at the end are dropped first: a NUL is no
// blank, so none lies among them, and a vertical tab there would be trimmed anyway. One pass
// finds the NUL and the others, eight bytes at a time, since all three lie below any
// printable character.
struct part_text {
    std::string_view text;
    bool removable = false;
};

part_text text_of(std::string_view part) {
    part = without_trailing_blanks(part);
    constexpr auto floor = static_cast<unsigned char>(vertical_tab + 1);
    const char* const end = part.data() + part.size();
    bool removable = false;
    for (const char* at = part.data(); at != end; ++at) {
        at = skip_bytes_at_or_above(at, end, floor);
        if (at == end) break;
        if (static_cast<unsigned char>(*at) >= floor) continue;
        if (*at == '\0') return {without_trailing_blanks({part.data(), at}), removable};
        removable = removable || *at == vertical_tab || *at == backspace;
    }
    return {part, removable};
}

// Appends as much of `text` as fits in `width` characters of `out`, which holds `size`.
std::size_t append_within(char* out, std::size_t size, std::size_t width, std::string_view text) {
    const std::size_t count = std::min(text.size(), width - size);
    std::memcpy(out + size, text.data(), count);
    return size + count;
}

// Removes every vertical tab and backspace from the `size` characters of `text` (there are
// none unless `removable`), then the blanks at both ends; the length left.
std::size_t clean_up(char* text, std::size_t size, bool removable) {
    char* end = text + size;
    if (removable) {
        end = std::remove_if(text, end,
                             [](char ch) { return ch == vertical_tab || ch == backspace; });
    }
    const std::string_view kept =
        without_trailing_blanks(without_leading_blanks(std::string_view(text, end)));
    if (kept.data() != text) std::memmove(text, kept.data(), kept.size());
    return kept.size();
}

// The join rule of joined_field written into `out`, which has room for `width` characters:
// the `count` parts are `part_at(0)`, `part_at(1)`, ...; the length of the field's text. The
// joined text only grows at its end and is trimmed there, so once its trimmed text reaches
// `width` characters those characters are final, and no part needs more than the room left.
// The blank after the last part is always trimmed away, so it is not written.
template <typename PartAt>
std::size_t join_into(std::size_t count, PartAt part_at, std::size_t width, char* out) {
    std::size_t size = 0;
    bool removable = false;
    for (std::size_t i = 0; i < count && size < width; ++i) {
        const part_text part = text_of(part_at(i));
        const std::string_view text = part.text;
        if (text.empty()) continue;  // trimming the joined text takes the blank before it too
        removable = removable || part.removable;
        if (size == 0) {
            size = append_within(out, size, width, without_leading_blanks(text));
        } else {
            out[size++] = ' ';
            size = append_within(out, size, width, text);
        }
    }
    return clean_up(out, size, removable);
}

// The most characters a join of `parts` can make within `width`.
std::size_t joined_room(std::span<const std::string_view> parts, std::size_t width) {
    std::size_t room = 0;
    for (std::string_view part : parts)
        room += part.size() + 1;
    return std::min(room, width);
}

// The field of `size` bytes at `text`, fed by the lines `feed` names of `record`: its text of
// at most `width` characters (and never its last byte), then NULs to its end.
void fill_field(char* text, std::size_t size, std::size_t width, const field_feed& feed,
                std::span<const std::string> record) {
    const auto line_at = [&](std::size_t i) { return std::string_view(record[feed.lines[i]]); };
    const std::size_t length =
        feed.count == 0 ? 0 : join_into(feed.count, line_at, std::min(width, size - 1), text);
    std::memset(text + length, 0, size - length);
}

// Where the fields of a label lie in its file form: the four keys, the six lines and the
// copies, each its width, one after the other.
constexpr std::size_t lines_offset = key_count * key_width;
constexpr std::size_t copies_offset = lines_offset + line_count * line_width;
static_assert(copies_offset + copies_width == label_record_size);

std::size_t file_offset(const mapped_field& field) {
    return field.is_key ? std::size_t(field.index) * key_width
                        : lines_offset + std::size_t(field.index) * line_width;
}

}  // namespace

std::string joined_field(std::span<const std::string_view> parts, std::size_t width) {
    std::string text(joined_room(parts, width), '\0');
    const auto part_at = [&](std::size_t i) { return parts[i]; };
    text.resize(join_into(parts.size(), part_at, text.size(), text.data()));
    return text;
}

record_feeds feeds_of(const field_map& map, std::size_t record_length) {
    record_feeds feeds{};
    for (int f = 0; f < mapped_field_count; ++f) {
        field_feed& feed = feeds[f];
        for (std::size_t line = 0; line < record_length && line < map[f].size(); ++line) {
            if (map[f][line]) feed.lines[feed.count++] = static_cast<std::uint8_t>(line);
        }
    }
    return feeds;
}

void write_label_bytes(const record_feeds& feeds, std::span<const std::string> record,
                       label_bytes& bytes) {
    char* const file = reinterpret_cast<char*>(bytes.data());
    for (int f = 0; f < mapped_field_count; ++f) {
        const mapped_field& field = mapped_fields[f];
        fill_field(file + file_offset(field), field.is_key ? key_width : line_width, field.width,
                   feeds[f], record);
    }
    std::memcpy(file + copies_offset, new_label_copies, sizeof new_label_copies);
}

}  // namespace core
