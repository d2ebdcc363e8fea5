#pragma once
// Picture strings of forms and line input: which character each input position accepts,
// and the literal text shown between the positions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::picture {

// What one input position accepts.
enum class position_kind : std::uint8_t {
    printable,       // "*": 0x20-0x7E and code page 437's characters from 0x80
    digit,           // "#"
    digit_or_blank,  // "%"
    numeric,         // "9": a digit, "+", "-" or "."
    letter,          // "A": a letter or a blank
    lower,           // "L": as "A", stored lower case
    upper,           // "U": as "A", stored upper case
    mixed,           // "M": as "A", first letter of each word upper case
    date,            // "D": a digit, "-" or "/"
    anything,        // "?"
    file_name,       // "F"
    wildcard,        // "W": a file-name character or "*" or "?"
    hex,             // "H"
    password,        // "P": a letter, a digit or a blank, echoed as a blank
    alphanumeric,    // "X": a letter, a digit or a blank
    phone,           // "T": a digit, blank, "(", ")" or "-"
    yes_no,          // "Y": Y, N, y or n
    one_of,          // "<...>": exactly the listed characters
    none_of,         // "[...]": anything but the listed characters
};

struct position {
    position_kind kind = position_kind::printable;
    std::string set;  // the listed characters of one_of and none_of
    int column = 0;   // cell of the position within the field as shown
};

// A picture read into its input positions and the field as shown: `shown` holds every
// literal at its cell and a blank at every input position.
struct layout {
    std::vector<position> positions;
    std::string shown;

    int width() const { return int(positions.size()); }
};

// Reads a picture; nothing when it holds a character that is no picture character, an
// unterminated quote or set, an empty set or a second decimal point.
std::optional<layout> parse(std::string_view picture);

// Whether the character may be stored at the position. In a form a blank fits every
// position, only a printable character can be typed at all (0x20-0x7E, or 0x80-0xFF), and
// 0x80-0xFF only where any printable character fits ("*", "?" and "[...]").
bool accepts(const position& pos, std::uint8_t ch, bool in_form);

// The character as stored at the position: "L" lower case, "U" upper case, "M" upper case at
// the start of a word (the first position, or after a blank).
char convert(const position& pos, char ch, bool word_start);

// The character shown for a stored one ("P" shows a blank).
char shown_char(const position& pos, char ch);

}  // namespace kit::picture
