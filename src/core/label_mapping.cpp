#include "core/label_mapping.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/text.h"

namespace core {

namespace {

constexpr char vertical_tab = 0x0B;
constexpr char backspace = 0x08;
constexpr char new_label_copies[] = "01";

void set_text(char* field, std::size_t width, const std::string& text) {
    const std::size_t length = std::min(text.size(), width - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, width - length);
}

}  // namespace

std::string joined_field(std::span<const std::string_view> parts, std::size_t width) {
    std::string text;
    for (std::string_view part : parts) {
        // A NUL byte ends a line's text, as it ends a label field's.
        text += part.substr(0, part.find('\0'));
        trim(text);
        text += ' ';
    }
    text.resize(std::min(text.size(), width));
    std::erase_if(text, [](char ch) { return ch == vertical_tab || ch == backspace; });
    trim(text);
    return text;
}

label_record label_from_record(const field_map& map, std::span<const std::string> record) {
    label_record label{};
    std::vector<std::string_view> parts;
    for (int f = 0; f < mapped_field_count; ++f) {
        parts.clear();
        for (std::size_t line = 0; line < record.size() && line < map[f].size(); ++line) {
            if (map[f][line]) parts.push_back(record[line]);
        }
        const mapped_field& field = mapped_fields[f];
        const std::string text = joined_field(parts, field.width);
        if (field.is_key) {
            set_text(label.keys[field.index], key_width, text);
        } else {
            set_text(label.lines[field.index], line_width, text);
        }
    }
    set_text(label.copies, copies_width, new_label_copies);
    return label;
}

}  // namespace core
