#include "labels_tool/label_building.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string_view>

#include "core/label_record_layout.h"
#include "labels_tool/character_set.h"

namespace labels_tool {

namespace {

constexpr char new_label_copies[] = "01";

// The field of the record that field f of the import's order fills.
std::span<const char> record_field(const core::label_record& label, int f) {
    const core::mapped_field& field = core::mapped_fields[f];
    return core::label_fields(label)[field.is_key ? field.index : core::key_count + field.index];
}

std::span<char> record_field(const std::array<std::span<char>, core::label_field_count>& fields,
                             int f) {
    const core::mapped_field& field = core::mapped_fields[f];
    return fields[std::size_t(field.is_key ? field.index : core::key_count + field.index)];
}

// Printable ASCII and blanks: text whose code page 437 form is itself, on one line.
bool is_plain_line(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte >= 0x20 && byte < 0x7F;
    });
}

// How many texts feed the fields of a label.
std::size_t texts_of(const label_source& source) {
    std::size_t texts = 0;
    for (const auto& field : source.fields)
        texts += field.size();
    return texts;
}

// The text of a field without its trailing blanks.
std::string_view field_text(std::span<const char> field) {
    std::string_view text(field.data(),
                          std::size_t(std::find(field.begin(), field.end(), '\0') - field.begin()));
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

void set_text(std::span<char> field, std::string_view text) {
    const std::size_t length = std::min(text.size(), field.size() - 1);
    std::fill(std::copy(text.begin(), text.begin() + length, field.begin()), field.end(), '\0');
}

// The field fed by one text of printable ASCII and blanks alone, as the join makes it: the text
// without the blanks at both ends, cut to the field's width (and counted when it is) and
// trimmed again at the cut.
void set_plain_text(std::span<char> field, std::string_view text, std::size_t width,
                    import_summary& summary) {
    const auto is_space = [](char ch) { return ch == ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), is_space);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_space).base();
    std::string_view whole = first < last ? std::string_view(first, last) : std::string_view();
    if (whole.size() > width) {
        ++summary.fields_cut;
        whole = whole.substr(0, width);
        while (!whole.empty() && whole.back() == ' ')
            whole.remove_suffix(1);
    }
    set_text(field, whole);
}

// A label line holds no line break: the breaks and tabs inside a CSV field or a vCard value
// join its lines with blanks.
void flatten(std::string& text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    std::replace_if(
        text.begin(), text.end(), [](char ch) { return ch == '\r' || ch == '\n' || ch == '\t'; },
        ' ');
}

void close_up(core::label_record& label) {
    int to = 0;
    for (int from = 0; from < core::line_count; ++from) {
        if (label.lines[from][0] == '\0') continue;
        if (to != from)
            std::copy(std::begin(label.lines[from]), std::end(label.lines[from]), label.lines[to]);
        ++to;
    }
    for (; to < core::line_count; ++to)
        std::fill(std::begin(label.lines[to]), std::end(label.lines[to]), '\0');
}

}  // namespace

std::optional<core::label_record> build_label(const label_source& source, import_summary& summary) {
    core::label_record label{};
    const std::array<std::span<char>, core::label_field_count> fields = core::label_fields(label);
    // A text that feeds several fields (a name that is also a key) is converted, and its
    // replaced characters counted, once. Plain ASCII on one line is its own code page 437
    // form, used as it is.
    std::vector<std::pair<std::string_view, std::string>> converted;
    // The parts of a field: a few in place, more in `many`.
    std::array<std::string_view, 8> few;
    std::vector<std::string_view> many;
    for (int f = 0; f < core::mapped_field_count; ++f) {
        const std::vector<std::string>& texts = source.fields[f];
        if (texts.empty()) continue;  // the field stays empty
        const std::size_t width = core::mapped_fields[f].width;
        if (texts.size() == 1 && is_plain_line(texts.front())) {
            set_plain_text(record_field(fields, f), texts.front(), width, summary);
            continue;
        }
        std::size_t count = 0;
        many.clear();
        const auto add_part = [&](std::string_view part) {
            if (count < few.size()) few[count] = part;
            if (count == few.size()) many.assign(few.begin(), few.end());
            if (count >= few.size()) many.push_back(part);
            ++count;
        };
        std::size_t joined_length = 0;  // at most, before the field's width cuts it
        for (const std::string& text : texts) {
            if (is_plain_line(text)) {
                add_part(text);
                joined_length += text.size() + 1;
                continue;
            }
            auto known = std::find_if(converted.begin(), converted.end(),
                                      [&](const auto& one) { return one.first == text; });
            if (known == converted.end()) {
                std::optional<cp437_text> cp437 = utf8_to_cp437(text);
                if (!cp437) return std::nullopt;
                summary.characters_replaced += cp437->replaced;
                summary.characters_unreadable += cp437->unreadable;
                flatten(cp437->bytes);
                if (converted.empty()) converted.reserve(texts_of(source));  // never moved
                converted.emplace_back(text, std::move(cp437->bytes));
                known = converted.end() - 1;
            }
            add_part(known->second);
            joined_length += known->second.size() + 1;
        }
        const std::span<const std::string_view> parts =
            count <= few.size() ? std::span<const std::string_view>(few.data(), count)
                                : std::span<const std::string_view>(many);
        const std::string whole =
            core::joined_field(parts, std::numeric_limits<std::size_t>::max());
        if (whole.size() > width) ++summary.fields_cut;
        set_text(record_field(fields, f),
                 joined_length <= width ? whole : core::joined_field(parts, width));
    }
    std::optional<cp437_text> copies = utf8_to_cp437(source.copies);
    if (!copies) return std::nullopt;
    set_text(label.copies, copies->bytes.empty() ? new_label_copies : copies->bytes);
    if (source.close_up_lines) close_up(label);
    return label;
}

bool is_blank(const core::label_record& label) {
    const std::array<std::span<const char>, core::label_field_count> fields =
        core::label_fields(label);
    // Every field but the copies.
    return std::all_of(fields.begin(), fields.end() - 1,
                       [](std::span<const char> field) { return field[0] == '\0'; });
}

field_texts label_texts(const core::label_record& label) {
    field_texts texts;
    for (int f = 0; f < core::mapped_field_count; ++f)
        texts[f].push_back(cp437_to_utf8(field_text(record_field(label, f))));
    return texts;
}

std::string copies_text(const core::label_record& label) {
    return cp437_to_utf8(field_text(std::span<const char>(label.copies)));
}

}  // namespace labels_tool
