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

// The name a property's head gives (the text before its first ";" or ":"): without its group,
// in capitals.
std::string property_name(std::string_view head) {
    if (const std::size_t dot = head.find('.'); dot != std::string_view::npos)
        head.remove_prefix(dot + 1);  // the group
    return upper(trimmed(head));
}

// One unfolded line as a property; false when it is none.
bool parse_property(std::string_view line, bool use_charsets, vcard_property& property) {
    const std::size_t colon = colon_position(line);
    if (colon == std::string_view::npos) return false;
    const std::vector<std::string_view> head = split_outside_quotes(line.substr(0, colon), ';');
    property.name = property_name(head.front());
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
        if (holds_properties()) {
            card_->properties.push_back(std::move(property));
            return std::nullopt;
        }
        return outside_any_card(property.line);
    }

    // Whether a property read now would be kept: the card is open and no component inside it.
    bool holds_properties() const { return card_ && inside_card_ == 0; }

    // A line passed over without being held: a property the card does not keep, or a line
    // that is no property.
    std::optional<read_failure> pass_over(long line, bool property) {
        return property ? outside_any_card(line) : take_non_property(line);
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
    // A property not kept: a fault outside any card and component.
    std::optional<read_failure> outside_any_card(long line) const {
        if (!card_ && outside_.empty()) return outside(line);
        return std::nullopt;
    }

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

// What becomes of a property line as it is read: held until its name is known, then held
// whole (a property the card keeps) or passed over without being held (any other).
enum class line_use { undecided, held, passed_over };

// A property line with the lines that continue it, joined as they come a block at a time, so
// that a line passed over costs no more room however long it runs on.
struct folded_line {
    long number = 0;   // of its first line
    std::string held;  // the line so far; when passed over, the part before its colon
                       // on its first line (which tells whether it is quoted-printable)
    std::string name;  // in capitals, once known
    line_use use = line_use::undecided;
    bool first_line = true;  // its first line is still being read
    bool quoted = false;     // inside a quoted parameter value
    bool colon = false;      // its first colon outside quotes has been read
    bool quoted_printable = false;
    bool nul = false;
    bool too_long = false;            // a held line ran on past longest_vcard_property
    std::size_t trailing_equals = 0;  // the "="s its text ends with: soft line breaks
};

using name_test = std::function<bool(const std::string& name)>;

void count_trailing_equals(folded_line& line, std::string_view piece) {
    const std::size_t last_other = piece.find_last_not_of('=');
    if (last_other == std::string_view::npos) {
        line.trailing_equals += piece.size();
    } else {
        line.trailing_equals = piece.size() - last_other - 1;
    }
}

// Reads the piece up to where the name ends (the first ";" or ":" outside quotes), holding it,
// and tells from the name whether the line is held; a name that runs on past the most a held
// line may hold is none a card keeps. Returns the rest of the piece.
std::string_view take_name(folded_line& line, std::string_view piece, const name_test& is_held) {
    const std::size_t room = longest_vcard_property + 1 - line.held.size();
    std::size_t taken = 0;
    bool named = false;
    while (taken < piece.size() && taken < room && !named) {
        const char ch = piece[taken++];
        if (ch == '"') {
            line.quoted = !line.quoted;
        } else if (!line.quoted && (ch == ':' || ch == ';')) {
            line.colon = ch == ':';
            named = true;
        }
    }
    line.held.append(piece.substr(0, taken));
    if (named) {
        line.name = property_name(std::string_view(line.held).substr(0, line.held.size() - 1));
        line.use =
            !line.name.empty() && is_held(line.name) ? line_use::held : line_use::passed_over;
    } else if (line.held.size() > longest_vcard_property) {
        line.use = line_use::passed_over;
    }
    return piece.substr(taken);
}

// Looks for the colon of a line passed over, holding what comes before it on its first line.
void pass_over(folded_line& line, std::string_view piece) {
    if (line.colon) return;
    std::size_t before_colon = 0;
    while (before_colon < piece.size() && !line.colon) {
        const char ch = piece[before_colon];
        if (ch == '"') {
            line.quoted = !line.quoted;
        } else if (ch == ':' && !line.quoted) {
            line.colon = true;
            break;
        }
        ++before_colon;
    }
    const std::size_t room =
        longest_vcard_property + 1 - std::min(line.held.size(), longest_vcard_property + 1);
    if (line.first_line) line.held.append(piece.substr(0, std::min(before_colon, room)));
}

// Reads on in the line with more of its text.
void append(folded_line& line, std::string_view piece, const name_test& is_held) {
    if (piece.find('\0') != std::string_view::npos) line.nul = true;
    count_trailing_equals(line, piece);
    while (!piece.empty()) {
        switch (line.use) {
            case line_use::undecided:
                piece = take_name(line, piece, is_held);
                break;
            case line_use::held:
                line.too_long = line.held.size() + piece.size() > longest_vcard_property;
                if (!line.too_long) line.held.append(piece);
                return;
            case line_use::passed_over:
                pass_over(line, piece);
                return;
        }
    }
}

// The first line has ended: whether the line is quoted-printable is known.
void end_first_line(folded_line& line) {
    line.first_line = false;
    line.quoted_printable =
        line.use == line_use::passed_over
            ? line.colon && upper(line.held).find("QUOTED-PRINTABLE") != std::string::npos
            : is_quoted_printable(line.held);
}

// Whether the physical line starting with `first` continues the line: after a soft line break
// of a quoted-printable line (the "=" is dropped), or when it starts with a blank or a tab
// (the blank is dropped: `skip` is set).
bool continues(folded_line& line, char first, bool& skip) {
    skip = false;
    if (line.quoted_printable && line.trailing_equals > 0) {
        --line.trailing_equals;
        if (line.use != line_use::passed_over) line.held.pop_back();
        return true;
    }
    skip = first == ' ' || first == '\t';
    return skip;
}

// The length of the line end at the start of `rest` (which starts with CR or LF): LF, CR LF,
// CR CR LF or a lone CR; 0 when its next bytes are still to come.
std::size_t line_end_length(std::string_view rest, bool whole) {
    if (rest.starts_with("\r\r\n")) return 3;
    if (rest.starts_with("\r\n")) return 2;
    if (rest[0] == '\r' && !whole && (rest.size() == 1 || rest == "\r\r")) return 0;
    return 1;
}

read_failure nul_byte(long line) {
    return {line, "it holds a NUL byte: it is no text file; export the contacts as a vCard file"};
}

read_failure too_long(const folded_line& line) {
    return {line.number, "the " + line.name + " property that starts here runs on for more than " +
                             std::to_string(longest_vcard_property >> 20) +
                             " MiB, longer than any label needs: the file may be damaged; "
                             "shorten that property or remove it"};
}

}  // namespace

std::optional<read_failure> read_vcards(const text_feed& more, const vcard_handler& handle_card,
                                        vcard_reading& reading) {
    text_window window(more);  // the text from the first byte not yet read
    std::size_t at = window.start();
    card_builder cards(handle_card, reading);
    const name_test is_held = [&](const std::string& name) {
        return name == "BEGIN" || name == "END" ||
               (cards.holds_properties() && (!reading.holds || reading.holds(name)));
    };
    // The line whole: a fault, or the property or other line it is handed to the cards as.
    const auto finish = [&](folded_line& line) -> std::optional<read_failure> {
        if (line.nul) return nul_byte(line.number);
        if (line.use == line_use::passed_over)
            return cards.pass_over(line.number, line.colon && !line.name.empty());
        if (trimmed(line.held).empty()) return std::nullopt;
        vcard_property property;
        property.line = line.number;
        return parse_property(line.held, reading.use_charsets, property)
                   ? cards.take(std::move(property), window.dropped() + at)
                   : cards.take_non_property(line.number);
    };
    std::optional<folded_line> line;
    long number = 1;             // of the next physical line
    bool inside_a_line = false;  // `at` is within a physical line, not at its start
    while (!cards.stopped()) {
        const std::string_view text = window.text();
        const bool whole = window.whole();
        bool starved = false;
        bool skip = false;
        if (!inside_a_line && at >= text.size() && !whole) {
            starved = true;
        } else if (!inside_a_line && line && at < text.size() && continues(*line, text[at], skip)) {
            at += skip ? 1 : 0;
            ++number;
            inside_a_line = true;
        } else if (!inside_a_line && line) {
            std::optional<read_failure> fault = finish(*line);
            line.reset();
            if (fault) return fault;
        } else if (!inside_a_line) {
            if (at >= text.size()) break;
            line.emplace();
            line->number = number++;
            inside_a_line = true;
        } else {
            const std::size_t line_break = std::min(text.find_first_of("\r\n", at), text.size());
            append(*line, text.substr(at, line_break - at), is_held);
            at = line_break;
            if (line->too_long) return too_long(*line);
            const std::size_t end_length =
                line_break < text.size() ? line_end_length(text.substr(line_break), whole) : 0;
            starved = end_length == 0 && !whole;
            if (!starved) {
                at += end_length;
                inside_a_line = false;
                if (line->first_line) end_first_line(*line);
            }
        }
        if (starved) {
            window.drop_before(at);
            at = 0;
            window.grow();
        }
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
