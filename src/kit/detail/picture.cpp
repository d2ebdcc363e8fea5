/*
 * Reads a picture string into input positions and the field text as shown, then answers questions
 * about single characters at one of those positions. parse is the only way a string becomes a
 * layout here, and it refuses the whole picture at the first thing it cannot read. A position from
 * that layout goes to accepts for the check, to convert for the form to store and to shown_char
 * for the form to echo. Nothing is remembered between calls, so word starts come from the caller.
 */
#include "kit/detail/picture.h"

#include <cstring>

namespace kit::picture {

namespace {

struct picture_char {
    char ch;
    position_kind kind;
};

// Matched exactly, so a lower-case "a" is no picture character. Sets, quotes and "." are absent
// because parse handles them itself.
constexpr picture_char picture_chars[] = {
    {'*', position_kind::printable},
    {'#', position_kind::digit},
    {'%', position_kind::digit_or_blank},
    {'9', position_kind::numeric},
    {'A', position_kind::letter},
    {'L', position_kind::lower},
    {'U', position_kind::upper},
    {'M', position_kind::mixed},
    {'D', position_kind::date},
    {'?', position_kind::anything},
    {'F', position_kind::file_name},
    {'W', position_kind::wildcard},
    {'H', position_kind::hex},
    {'P', position_kind::password},
    {'X', position_kind::alphanumeric},
    {'T', position_kind::phone},
    {'Y', position_kind::yes_no},
};

// Characters a DOS file name cannot hold; a wildcard picture allows "*" and "?" on top.
constexpr const char* not_in_file_names = "*?;,=+<>|/[]\"";
// Neither list holds ":", "\" or ".", so a path such as C:\DIR\A.TXT fits both kinds.
constexpr const char* not_in_wildcards = ";,=+<>|/[]\"";

std::optional<position_kind> kind_of(char ch) {
    for (const picture_char& entry : picture_chars) {
        if (entry.ch == ch) return entry.kind;
    }
    return std::nullopt;
}

bool is_digit(std::uint8_t ch) {
    return ch >= '0' && ch <= '9';
}
bool is_letter(std::uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
bool is_hex(std::uint8_t ch) {
    return is_digit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
bool listed(std::uint8_t ch, std::string_view characters) {
    return ch != 0 && characters.find(char(ch)) != std::string_view::npos;
}
// A character a keyboard types: 0x20-0x7E, and the letters and signs of code page 437 above
// 0x7F (accented letters, Greek, box lines), which a national keyboard or Alt with the
// keypad's digits delivered.
bool is_typed_printable(std::uint8_t ch) {
    // 0x7F falls between the two ranges and is refused, as are the control characters below 0x20.
    return (ch >= 0x20 && ch <= 0x7E) || ch >= 0x80;
}
// The positions where a form takes code page 437's characters from 0x80: those that take any
// printable character. A file name keeps to what it took before.
bool takes_any_printable(position_kind kind) {
    return kind == position_kind::printable || kind == position_kind::anything ||
           kind == position_kind::none_of;
}
bool in_set(std::uint8_t ch, const char* characters) {
    // strchr also finds the terminating null, so without the first test character 0 would count as
    // listed.
    return ch != 0 && std::strchr(characters, ch) != nullptr;
}

// Reads from `text` up to the closing character; nothing when it is missing.
std::optional<std::string_view> enclosed(std::string_view text, std::size_t& at, char closing) {
    std::size_t end = text.find(closing, at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view inside = text.substr(at, end - at);
    // Moves past the closing character, so parse goes on behind it: in 'ab'# the index goes from 1
    // to 4, the "#". On failure it stays put.
    at = end + 1;
    return inside;
}

}  // namespace

// For ##'/'## the positions get columns 0, 1, 3 and 4 and the shown text is five cells wide, while
// width() counts 4. An empty picture is valid and gives an empty layout.
std::optional<layout> parse(std::string_view picture) {
    layout result;
    bool decimal_point = false;
    auto add_position = [&](position_kind kind, std::string set) {
        // The column is the length before the blank is added, which makes it the index of that
        // blank; swapping the two lines would shift it by one.
        result.positions.push_back({kind, std::move(set), int(result.shown.size())});
        result.shown.push_back(' ');
    };
    std::size_t at = 0;
    while (at < picture.size()) {
        char ch = picture[at++];
        // Blanks outside quotes take no cell; one that should show has to be quoted.
        if (ch == ' ') continue;
        if (ch == '\'' || ch == '"') {
            std::optional<std::string_view> literal = enclosed(picture, at, ch);
            if (!literal) return std::nullopt;
            result.shown.append(*literal);
        } else if (ch == '<' || ch == '[') {
            std::optional<std::string_view> set = enclosed(picture, at, ch == '<' ? '>' : ']');
            // An empty set is refused, whereas an empty literal passes and adds nothing.
            if (!set || set->empty()) return std::nullopt;
            add_position(ch == '<' ? position_kind::one_of : position_kind::none_of,
                         std::string(*set));
        } else if (ch == '.') {
            // Only a bare point counts here; one inside quotes is literal text and may repeat.
            if (decimal_point) return std::nullopt;
            decimal_point = true;
            result.shown.push_back('.');
        } else if (std::optional<position_kind> kind = kind_of(ch)) {
            add_position(*kind, {});
        } else {
            return std::nullopt;
        }
    }
    return result;
}

bool accepts(const position& pos, std::uint8_t ch, bool in_form) {
    // The form rules run first and can settle the answer before the kind is looked at. A blank
    // passes here even for "#", whose own rule below refuses it.
    if (in_form) {
        if (!is_typed_printable(ch)) return false;
        if (ch == ' ') return true;
        // Needed because some rules below have no upper limit: 0x84 would pass as a file-name
        // character. It also refuses such a character in a "<...>" set that lists it.
        if (ch >= 0x80 && !takes_any_printable(pos.kind)) return false;
    }
    switch (pos.kind) {
        case position_kind::printable:
            return is_typed_printable(ch);
        case position_kind::digit:
            return is_digit(ch);
        case position_kind::digit_or_blank:
            return is_digit(ch) || ch == ' ';
        case position_kind::numeric:
            return is_digit(ch) || ch == '+' || ch == '-' || ch == '.';
        case position_kind::letter:
        case position_kind::lower:
        case position_kind::upper:
        case position_kind::mixed:
            // Case is not checked for these four kinds; convert changes it afterwards.
            return is_letter(ch) || ch == ' ';
        case position_kind::date:
            return is_digit(ch) || ch == '-' || ch == '/';
        case position_kind::anything:
            return ch != 0;
        case position_kind::file_name:
            return ch >= 0x20 && !in_set(ch, not_in_file_names);
        case position_kind::wildcard:
            return ch >= 0x20 && !in_set(ch, not_in_wildcards);
        case position_kind::hex:
            return is_hex(ch);
        case position_kind::password:
        case position_kind::alphanumeric:
            return is_letter(ch) || is_digit(ch) || ch == ' ';
        case position_kind::phone:
            return is_digit(ch) || ch == ' ' || ch == '(' || ch == ')' || ch == '-';
        case position_kind::yes_no:
            return listed(ch, "YNyn");
        case position_kind::one_of:
            return listed(ch, pos.set);
        case position_kind::none_of:
            return ch != 0 && !listed(ch, pos.set);
    }
    return false;
}

// Changes ASCII letters only, so accented letters from 0x80 up stay as they are. "M" leaves
// letters inside a word as typed: "mcDONALD" becomes "McDONALD".
char convert(const position& pos, char ch, bool word_start) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    switch (pos.kind) {
        case position_kind::lower:
            return lower(ch);
        case position_kind::upper:
            return upper(ch);
        case position_kind::mixed:
            return word_start ? upper(ch) : ch;
        default:
            return ch;
    }
}

char shown_char(const position& pos, char ch) {
    // Only the echo is blanked; the caller's stored character is untouched.
    return pos.kind == position_kind::password ? ' ' : ch;
}

}  // namespace kit::picture
