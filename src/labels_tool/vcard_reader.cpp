#include "labels_tool/vcard_reader.h"

#include <algorithm>
#include <cctype>

#include "labels_tool/character_set.h"

namespace labels_tool {

namespace {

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

// A line of the text as it stands, without its line end.
struct physical_line {
    std::string_view text;
    std::size_t next = 0;  // where the line after it starts
};

// The line of `text` that starts at `at`: nothing at the end of the text, or when the text is
// only the start of one still to come (not `whole`) and the line or its line end may go on in
// what comes (`starved` then says so). LF, CR LF, CR CR LF and a lone CR end a line.
std::optional<physical_line> line_at(std::string_view text, std::size_t at, bool whole,
                                     bool& starved) {
    if (at >= text.size()) {
        starved = !whole;
        return std::nullopt;
    }
    const std::size_t line_break = text.find_first_of("\r\n", at);
    if (line_break == std::string_view::npos) {
        starved = !whole;
        if (starved) return std::nullopt;
        return physical_line{text.substr(at), text.size()};
    }
    const std::string_view rest = text.substr(line_break);
    std::size_t end_length = 1;
    if (rest.starts_with("\r\r\n")) {
        end_length = 3;
    } else if (rest.starts_with("\r\n")) {
        end_length = 2;
    } else if (rest[0] == '\r' && !whole && (rest.size() == 1 || rest == "\r\r")) {
        starved = true;  // the rest of the line end may follow
        return std::nullopt;
    }
    return physical_line{text.substr(at, line_break - at), line_break + end_length};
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

namespace {

// A property's line with the lines that continue it, taken from the text a block at a time.
struct unfolded_line {
    std::string text;
    long number = 0;      // of its first line
    long lines = 0;       // lines it is made of
    std::size_t end = 0;  // where the line after it starts
};

// The property line that starts at `at`, folded lines joined: a folded line goes on after a
// blank or tab, a quoted-printable one after a soft line break, an "=" at its end. Nothing at
// the end of the text or when it is starved (the next line is needed to know).
std::optional<unfolded_line> unfolded_at(std::string_view text, std::size_t at, bool whole,
                                         bool& starved) {
    std::optional<physical_line> first = line_at(text, at, whole, starved);
    if (!first) return std::nullopt;
    unfolded_line line{std::string(first->text), 0, 1, first->next};
    const bool quoted_printable = is_quoted_printable(line.text);
    while (true) {
        const std::optional<physical_line> next = line_at(text, line.end, whole, starved);
        if (starved) return std::nullopt;
        if (!next) break;
        if (quoted_printable && !line.text.empty() && line.text.back() == '=') {
            line.text.pop_back();
            line.text += next->text;
        } else if (!next->text.empty() &&
                   (next->text.front() == ' ' || next->text.front() == '\t')) {
            line.text += next->text.substr(1);
        } else {
            break;
        }
        line.end = next->next;
        ++line.lines;
    }
    return line;
}

}  // namespace

std::optional<read_failure> read_vcards(const text_feed& more, const vcard_handler& handle_card,
                                        vcard_reading& reading) {
    text_window window(more);  // the text from the first line not yet read
    std::size_t at = window.start();
    card_builder cards(handle_card, reading);
    long number = 1;  // of the line at `at`
    while (!cards.stopped()) {
        bool starved = false;
        std::optional<unfolded_line> line = unfolded_at(window.text(), at, window.whole(), starved);
        if (starved) {
            window.drop_before(at);
            at = 0;
            window.grow();
            continue;
        }
        if (!line) break;
        line->number = number;
        number += line->lines;
        at = line->end;
        if (line->text.find('\0') != std::string::npos)
            return read_failure{line->number,
                                "it holds a NUL byte: it is no text file; export the contacts "
                                "as a vCard file"};
        if (trimmed(line->text).empty()) continue;
        vcard_property property;
        property.line = line->number;
        std::optional<read_failure> fault =
            parse_property(line->text, reading.use_charsets, property)
                ? cards.take(std::move(property), window.dropped() + at)
                : cards.take_non_property(line->number);
        if (fault) return fault;
    }
    if (cards.stopped()) return std::nullopt;
    return cards.finish();
}

std::optional<read_failure> read_vcards(std::string_view text, const vcard_handler& handle_card,
                                        vcard_reading& reading) {
    return read_vcards(whole_text_feed(text), handle_card, reading);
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
