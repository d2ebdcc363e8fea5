/*
 * Builds key codes from characters by a linear search of one table of the US layout. A character
 * the table lacks gives 0, which no key in it can produce, as every scan code there is above zero.
 */
#include "platform/pc_keys.h"

namespace platform {

namespace {

// Scan codes of the US keyboard, each with the character it gives unshifted and shifted.
struct key_position {
    std::uint8_t scan;
    char plain;
    char shifted;
};

constexpr key_position us_keyboard[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

const key_position* find_position(char ch) {
    for (const key_position& key : us_keyboard) {
        // No character stands in two entries, so the order of the table does not affect the
        // result.
        if (key.plain == ch || key.shifted == ch) return &key;
    }
    return nullptr;
}

key_code make_code(std::uint8_t scan, std::uint8_t ch) {
    return key_code(scan << 8 | ch);
}

}  // namespace

key_code key_for_char(char ch) {
    const key_position* key = find_position(ch);
    // Shift changes only the low byte: 'a' gives 0x1E61 and 'A' gives 0x1E41.
    return key ? make_code(key->scan, std::uint8_t(ch)) : 0;
}

key_code key_for_ctrl_letter(char letter) {
    char lower = (letter >= 'A' && letter <= 'Z') ? char(letter - 'A' + 'a') : letter;
    if (lower < 'a' || lower > 'z') return 0;
    // The range check above makes this lookup sure to succeed, since the table holds all 26
    // letters. 'D' becomes 'd', with scan code 0x20 and character 4, which gives 0x2004.
    return make_code(find_position(lower)->scan, std::uint8_t(lower - 'a' + 1));
}

}  // namespace platform
