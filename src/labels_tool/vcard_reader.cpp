#include "labels_tool/vcard_reader.h"

#include <algorithm>
#include <cctype>

#include "labels_tool/character_set.h"

namespace labels_tool {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && upper(a) == upper(b);
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

struct physical_line {
    std::string_view text;
    long number;
};

std::vector<physical_line> split_lines(std::string_view text) {
    std::vector<physical_line> lines;
    long number = 1;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t line_break = text.find_first_of("\r\n", at);
        const std::size_t end = line_break == std::string_view::npos ? text.size() : line_break;
        lines.push_back({text.substr(at, end - at), number++});
        if (line_break == std::string_view::npos) break;
        at = line_break + 1;
        if (text[line_break] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    return lines;
}

// Where the name and parameters end: the first colon outside a quoted parameter value.
std::size_t colon_position(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) return i;
    }
    return std::string_view::npos;
}

bool is_quoted_printable(std::string_view line) {
    const std::size_t colon = colon_position(line);
    return colon != std::string_view::npos &&
           upper(line.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

// Splits at `separator` outside double quotes.
std::vector<std::string_view> split_outside_quotes(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '"') quoted = !quoted;
        if (i == text.size() || (text[i] == separator && !quoted)) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

int hex_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// "=XX" becomes the byte XX; an "=" that starts no such pair is kept as it is.
std::string decode_quoted_printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

vcard_parameter parameter_from(std::string_view text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        const std::string value = upper(trimmed(text));
        const bool encoding =
            value == "QUOTED-PRINTABLE" || value == "BASE64" || value == "8BIT" || value == "7BIT";
        return {encoding ? "ENCODING" : "TYPE", value};
    }
    std::string value = trimmed(text.substr(equals + 1));
    std::erase(value, '"');
    return {upper(trimmed(text.substr(0, equals))), value};
}

const vcard_parameter* find_parameter(const vcard_property& property, std::string_view name) {
    for (const vcard_parameter& parameter : property.parameters) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

// One unfolded line as a property; a reason when it is none.
std::optional<std::string> parse_property(std::string_view line, vcard_property& property) {
    const std::size_t colon = colon_position(line);
    if (colon == std::string_view::npos) return "a line of a vCard is no NAME:VALUE property";
    const std::vector<std::string_view> head = split_outside_quotes(line.substr(0, colon), ';');
    std::string_view name = head.front();
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);  // the group
    property.name = upper(trimmed(name));
    if (property.name.empty()) return "a property of a vCard has no name";
    for (std::size_t i = 1; i < head.size(); ++i)
        property.parameters.push_back(parameter_from(head[i]));
    std::string value(line.substr(colon + 1));
    if (const vcard_parameter* encoding = find_parameter(property, "ENCODING");
        encoding && same_text(encoding->value, "QUOTED-PRINTABLE"))
        value = decode_quoted_printable(value);
    const vcard_parameter* charset = find_parameter(property, "CHARSET");
    if (charset && !same_text(charset->value, "UTF-8")) {
        std::optional<std::string> converted = to_utf8(value, charset->value);
        if (!converted) return "the text of a property is not in its CHARSET " + charset->value;
        value = std::move(*converted);
    }
    property.value = std::move(value);
    return std::nullopt;
}

}  // namespace

const vcard_property* vcard::find(std::string_view name) const {
    for (const vcard_property& property : properties) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

bool has_parameter(const vcard_property& property, std::string_view name, std::string_view value) {
    for (const vcard_parameter& parameter : property.parameters) {
        if (!same_text(parameter.name, name)) continue;
        if (value.empty()) return true;
        for (std::string_view one : split_outside_quotes(parameter.value, ',')) {
            if (same_text(trimmed(one), value)) return true;
        }
    }
    return false;
}

std::optional<read_failure> read_vcards(std::string_view text, const vcard_handler& handle_card) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    const std::vector<physical_line> lines = split_lines(text);
    std::optional<vcard> card;
    int nested = 0;  // cards inside the card being read
    for (std::size_t i = 0; i < lines.size();) {
        const long number = lines[i].number;
        std::string line(lines[i].text);
        const bool quoted_printable = is_quoted_printable(line);
        ++i;
        // A folded line goes on after a blank or tab; a quoted-printable one after a soft
        // line break, an "=" at its end.
        while (i < lines.size()) {
            const std::string_view next = lines[i].text;
            if (quoted_printable && !line.empty() && line.back() == '=') {
                line.pop_back();
                line += next;
            } else if (!next.empty() && (next.front() == ' ' || next.front() == '\t')) {
                line += next.substr(1);
            } else {
                break;
            }
            ++i;
        }
        if (line.find('\0') != std::string::npos)
            return read_failure{number, "it holds a NUL byte (is it a text file?)"};
        if (trimmed(line).empty()) continue;
        vcard_property property;
        property.line = number;
        if (std::optional<std::string> reason = parse_property(line, property))
            return read_failure{number, *reason};
        const std::string value = upper(trimmed(property.value));
        if (property.name == "BEGIN" && value == "VCARD") {
            if (card) {
                ++nested;
            } else {
                card.emplace();
                card->line = number;
            }
            continue;
        }
        if (!card)
            return read_failure{number, "a line stands outside any BEGIN:VCARD ... END:VCARD"};
        if (property.name == "END" && value == "VCARD") {
            if (nested > 0) {
                --nested;
                continue;
            }
            if (!handle_card(*card,
                             lines[i - 1].text.data() + lines[i - 1].text.size() - text.data()))
                return std::nullopt;
            card.reset();
            continue;
        }
        if (nested == 0) card->properties.push_back(std::move(property));
    }
    if (card) return read_failure{card->line, "the vCard that starts here has no END:VCARD"};
    return std::nullopt;
}

std::vector<std::string> value_parts(std::string_view value, char separator) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char ch = value[i];
        if (ch == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            parts.back() += next == 'n' || next == 'N' ? '\n' : next;
        } else if (ch == separator) {
            parts.emplace_back();
        } else {
            parts.back() += ch;
        }
    }
    return parts;
}

}  // namespace labels_tool
