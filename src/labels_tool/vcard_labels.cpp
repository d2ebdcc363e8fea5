#include "labels_tool/vcard_labels.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace labels_tool {

namespace {

// The names of the properties that carry a label's fields, in the import's order.
constexpr const char* own_property_names[] = {
    "X-QUILBY-LINE1", "X-QUILBY-LINE2", "X-QUILBY-LINE3", "X-QUILBY-LINE4", "X-QUILBY-LINE5",
    "X-QUILBY-LINE6", "X-QUILBY-KEY1",  "X-QUILBY-KEY2",  "X-QUILBY-KEY3",  "X-QUILBY-KEY4"};
constexpr char own_copies_name[] = "X-QUILBY-COPIES";
constexpr std::size_t fold_width = 75;  // bytes of a line before it is folded

enum field : int { line1, line2, line3, line4, line5, line6, key1, key2, key3, key4 };
enum name_part { family, given, additional, prefix, suffix };
enum address_part { post_office_box, extended, street, locality, region, postal_code, country };

std::string part(const std::vector<std::string>& parts, std::size_t n) {
    return n < parts.size() ? parts[n] : std::string();
}

// The ADR marked preferred (TYPE=PREF in 2.1 and 3.0, PREF=1 in 4.0), else the first.
const vcard_property* preferred_address(const vcard& card) {
    const vcard_property* first = nullptr;
    for (const vcard_property& property : card.properties) {
        if (property.name != "ADR") continue;
        if (has_parameter(property, "TYPE", "PREF") || has_parameter(property, "PREF"))
            return &property;
        if (!first) first = &property;
    }
    return first;
}

bool has_own_fields(const vcard& card) {
    for (const char* name : own_property_names) {
        if (card.find(name)) return true;
    }
    return card.find(own_copies_name) != nullptr;
}

label_source own_fields(const vcard& card) {
    label_source source;
    for (int f = 0; f < core::mapped_field_count; ++f) {
        if (const vcard_property* property = card.find(own_property_names[f]))
            source.fields[f].push_back(part(value_parts(property->value, '\0'), 0));
    }
    if (const vcard_property* copies = card.find(own_copies_name))
        source.copies = part(value_parts(copies->value, '\0'), 0);
    return source;
}

void add(std::vector<std::string>& to, std::initializer_list<std::string> texts) {
    for (const std::string& text : texts) {
        if (!text.empty()) to.push_back(text);
    }
}

// The escapes of a 3.0 text value.
std::string escaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\\' || ch == ',' || ch == ';') out += '\\';
        out += ch;
    }
    return out;
}

bool is_continuation_byte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// A content line folded at 75 bytes, never inside a UTF-8 character.
std::string folded_line(std::string_view line) {
    std::string out;
    std::size_t width = fold_width;
    while (line.size() > width) {
        std::size_t cut = width;
        while (cut > 1 && is_continuation_byte(line[cut]))
            --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        width = fold_width - 1;  // the blank that starts a continuation counts
    }
    out.append(line);
    out += "\r\n";
    return out;
}

}  // namespace

label_source card_source(const vcard& card) {
    if (has_own_fields(card)) return own_fields(card);
    label_source source;
    source.close_up_lines = true;
    std::vector<std::string> name;
    if (const vcard_property* n = card.find("N")) name = value_parts(n->value);
    std::vector<std::string> address;
    if (const vcard_property* adr = preferred_address(card)) address = value_parts(adr->value);
    const vcard_property* full_name = card.find("FN");
    if (full_name) {
        add(source.fields[line1], {part(value_parts(full_name->value, '\0'), 0)});
    } else {
        add(source.fields[line1], {part(name, prefix), part(name, given), part(name, additional),
                                   part(name, family), part(name, suffix)});
    }
    if (const vcard_property* org = card.find("ORG")) {
        for (const std::string& unit : value_parts(org->value))
            add(source.fields[line2], {unit});
    }
    add(source.fields[line3], {part(address, street)});
    add(source.fields[line4], {part(address, extended), part(address, post_office_box)});
    add(source.fields[line5],
        {part(address, locality), part(address, region), part(address, postal_code)});
    add(source.fields[line6], {part(address, country)});
    add(source.fields[key1], {part(name, family)});
    add(source.fields[key2], {part(address, postal_code)});
    add(source.fields[key3], {part(address, locality)});
    add(source.fields[key4], {part(name, given)});
    return source;
}

std::string vcard_of_label(const core::label_record& label) {
    const field_texts texts = label_texts(label);
    const auto text = [&](int f) { return texts[f].front(); };
    std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    card += folded_line("FN:" + escaped(text(line1)));
    card += folded_line("N:" + escaped(text(key1)) + ";" + escaped(text(key4)) + ";;;");
    std::string lines;
    for (int f = line1; f <= line6; ++f) {
        if (f > line1) lines += "\\n";
        lines += escaped(text(f));
    }
    card += folded_line("LABEL:" + lines);
    for (int f = 0; f < core::mapped_field_count; ++f) {
        if (!text(f).empty())
            card += folded_line(std::string(own_property_names[f]) + ":" + escaped(text(f)));
    }
    card += folded_line(std::string(own_copies_name) + ":" + escaped(copies_text(label)));
    card += "END:VCARD\r\n";
    return card;
}

}  // namespace labels_tool
