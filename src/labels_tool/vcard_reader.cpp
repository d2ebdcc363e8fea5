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
        // LF, CR LF, CR CR LF or a lone CR.
        const std::string_view rest = text.substr(line_break);
        at = line_break + (rest.starts_with("\r\r\n") ? 3 : rest.starts_with("\r\n") ? 2 : 1);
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

// A parameter value's ^n (a line break), ^^ (a circumflex) and ^' (a double quote).
std::string circumflex_decoded(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        if (value[i] == '^' && (next == 'n' || next == 'N' || next == '^' || next == '\'')) {
            out += next == '^' ? '^' : next == '\'' ? '"' : '\n';
            ++i;
        } else {
            out += value[i];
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
    return {upper(trimmed(text.substr(0, equals))), circumflex_decoded(value)};
}

const vcard_parameter* find_parameter(const vcard_property& property, std::string_view name) {
    for (const vcard_parameter& parameter : property.parameters) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

// One unfolded line as a property; false when it is none.
bool parse_property(std::string_view line, bool use_charsets, vcard_property& property) {
    const std::size_t colon = colon_position(line);
    if (colon == std::string_view::npos) return false;
    const std::vector<std::string_view> head = split_outside_quotes(line.substr(0, colon), ';');
    std::string_view name = head.front();
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1);  // the group
    property.name = upper(trimmed(name));
    if (property.name.empty()) return false;
    for (std::size_t i = 1; i < head.size(); ++i)
        property.parameters.push_back(parameter_from(head[i]));
    std::string value(line.substr(colon + 1));
    if (const vcard_parameter* encoding = find_parameter(property, "ENCODING");
        encoding && same_text(encoding->value, "QUOTED-PRINTABLE"))
        value = decode_quoted_printable(value);
    const vcard_parameter* charset = find_parameter(property, "CHARSET");
    if (use_charsets && charset && !same_text(charset->value, "UTF-8")) {
        std::optional<std::string> converted = to_utf8(value, charset->value);
        property.undecodable = !converted;
        if (converted) value = std::move(*converted);
    }
    property.value = std::move(value);
    return true;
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

namespace {

struct open_component {
    std::string name;
    long line;
};

// Where the reading is: in a card, in components inside it, in components outside any card.
class card_builder {
  public:
    card_builder(const vcard_handler& handle_card, vcard_reading& reading)
        : handle_card_(handle_card), reading_(reading) {}

    // Takes one property; a fault, or `stopped` set when the handler wants no more cards.
    std::optional<read_failure> take(vcard_property&& property, std::size_t bytes_read) {
        const std::string value = upper(trimmed(property.value));
        if (property.name == "BEGIN") {
            begin(value, property.line);
            return std::nullopt;
        }
        if (property.name == "END") return end(value, property.line, bytes_read);
        if (card_ && inside_card_ == 0) {
            card_->properties.push_back(std::move(property));
        } else if (!card_ && outside_.empty()) {
            return outside(property.line);
        }
        return std::nullopt;
    }

    // A line that is no property.
    std::optional<read_failure> take_non_property(long line) {
        if (card_ || !outside_.empty()) {
            if (card_ && inside_card_ == 0) ++reading_.lines_passed_over;
            return std::nullopt;
        }
        return outside(line);
    }

    std::optional<read_failure> finish() const {
        if (card_)
            return read_failure{card_->line,
                                "the vCard that starts here has no END:VCARD: the file may be "
                                "cut short; add END:VCARD where the card ends"};
        if (!outside_.empty()) {
            const open_component& open = outside_.front();
            return read_failure{open.line, "the BEGIN:" + open.name +
                                               " that starts here has no END:" + open.name +
                                               ": the file may be cut short; add END:" + open.name +
                                               " where it ends"};
        }
        return std::nullopt;
    }

    bool stopped() const { return stopped_; }

  private:
    static read_failure outside(long line) {
        return {line, "a line stands outside any BEGIN:VCARD ... END:VCARD: is it a vCard file?"};
    }

    void begin(const std::string& name, long line) {
        const bool foreign = name != "VCARD";
        if (card_) {
            ++inside_card_;
            if (foreign && inside_card_ == 1) ++reading_.foreign_components;
        } else if (!outside_.empty() || foreign) {
            if (outside_.empty()) ++reading_.foreign_components;
            outside_.push_back({name, line});
        } else {
            card_.emplace();
            card_->line = line;
        }
    }

    std::optional<read_failure> end(const std::string& name, long line, std::size_t bytes_read) {
        if (card_) {
            if (inside_card_ > 0) {
                --inside_card_;
            } else if (name == "VCARD") {
                stopped_ = !handle_card_(*card_, bytes_read);
                card_.reset();
            } else {
                ++reading_.lines_passed_over;  // an END of nothing begun
            }
            return std::nullopt;
        }
        if (outside_.empty()) return outside(line);
        if (outside_.back().name == name) outside_.pop_back();
        return std::nullopt;
    }

    const vcard_handler& handle_card_;
    vcard_reading& reading_;
    std::optional<vcard> card_;
    int inside_card_ = 0;                  // components open inside the card
    std::vector<open_component> outside_;  // components open outside any card
    bool stopped_ = false;
};

}  // namespace

std::optional<read_failure> read_vcards(std::string_view text, const vcard_handler& handle_card,
                                        vcard_reading& reading) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    const std::vector<physical_line> lines = split_lines(text);
    card_builder cards(handle_card, reading);
    for (std::size_t i = 0; i < lines.size() && !cards.stopped();) {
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
            return read_failure{number,
                                "it holds a NUL byte: it is no text file; export the contacts "
                                "as a vCard file"};
        if (trimmed(line).empty()) continue;
        vcard_property property;
        property.line = number;
        const std::size_t read =
            std::size_t(lines[i - 1].text.data() + lines[i - 1].text.size() - text.data());
        std::optional<read_failure> fault = parse_property(line, reading.use_charsets, property)
                                                ? cards.take(std::move(property), read)
                                                : cards.take_non_property(number);
        if (fault) return fault;
    }
    if (cards.stopped()) return std::nullopt;
    return cards.finish();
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
