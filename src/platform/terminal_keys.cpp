/*
 * Translates terminal input into PC key codes by three routes: capability names through a table,
 * single characters by value, and escape sequences by parsing. The key reader passes a sequence
 * here without its Esc, so it starts with "[" or "O". It is split into introducer, parameters and
 * final character, the modifier parameter becomes bits, and a table row supplies the code for the
 * key with those modifiers. Sequences that carry a character number are decoded as that character
 * instead. No state is kept between calls. An unknown character gives 0, an unknown sequence an
 * empty optional.
 */
#include "platform/terminal_keys.h"

#include <charconv>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace platform {

namespace {

// Extended capability names follow xterm's convention: the base name, then the modifier
// number 2 Shift, 3 Alt, 5 Ctrl (kLFT5 is Ctrl-Left; kLFT alone is Shift-Left). Function
// keys 13-24 are Shift-F1..F12, 25-36 Ctrl-F1..F12 and 49-60 Alt-F1..F12. Shifted cursor keys
// give the plain key, as on the PC.
constexpr terminal_key table[] = {
    {"kcuu1", keys::up},
    {"kcud1", keys::down},
    {"kcub1", keys::left},
    {"kcuf1", keys::right},
    {"khome", keys::home},
    {"kend", keys::end},
    {"kpp", keys::page_up},
    {"knp", keys::page_down},
    {"kich1", keys::insert},
    {"kdch1", keys::del},
    {"kbs", keys::backspace},
    {"kent", keys::enter},
    {"kcbt", keys::shift_tab},
    {"kcbt2", keys::shift_tab},
    {"kspd", keys::ctrl_z},
    {"ka1", keys::home},
    {"ka3", keys::page_up},
    {"kc1", keys::end},
    {"kc3", keys::page_down},

    {"kf1", keys::function_key(1)},
    {"kf2", keys::function_key(2)},
    {"kf3", keys::function_key(3)},
    {"kf4", keys::function_key(4)},
    {"kf5", keys::function_key(5)},
    {"kf6", keys::function_key(6)},
    {"kf7", keys::function_key(7)},
    {"kf8", keys::function_key(8)},
    {"kf9", keys::function_key(9)},
    {"kf10", keys::function_key(10)},
    {"kf11", keys::function_key(11)},
    {"kf12", keys::function_key(12)},

    {"kf13", keys::shift_function_key(1)},
    {"kf14", keys::shift_function_key(2)},
    {"kf15", keys::shift_function_key(3)},
    {"kf16", keys::shift_function_key(4)},
    {"kf17", keys::shift_function_key(5)},
    {"kf18", keys::shift_function_key(6)},
    {"kf19", keys::shift_function_key(7)},
    {"kf20", keys::shift_function_key(8)},
    {"kf21", keys::shift_function_key(9)},
    {"kf22", keys::shift_function_key(10)},
    {"kf23", keys::shift_function_key(11)},
    {"kf24", keys::shift_function_key(12)},

    {"kf25", keys::ctrl_function_key(1)},
    {"kf26", keys::ctrl_function_key(2)},
    {"kf27", keys::ctrl_function_key(3)},
    {"kf28", keys::ctrl_function_key(4)},
    {"kf29", keys::ctrl_function_key(5)},
    {"kf30", keys::ctrl_function_key(6)},
    {"kf31", keys::ctrl_function_key(7)},
    {"kf32", keys::ctrl_function_key(8)},
    {"kf33", keys::ctrl_function_key(9)},
    {"kf34", keys::ctrl_function_key(10)},
    {"kf35", keys::ctrl_function_key(11)},
    {"kf36", keys::ctrl_function_key(12)},

    {"kf49", keys::alt_function_key(1)},
    {"kf50", keys::alt_function_key(2)},
    {"kf51", keys::alt_function_key(3)},
    {"kf52", keys::alt_function_key(4)},
    {"kf53", keys::alt_function_key(5)},
    {"kf54", keys::alt_function_key(6)},
    {"kf55", keys::alt_function_key(7)},
    {"kf56", keys::alt_function_key(8)},
    {"kf57", keys::alt_function_key(9)},
    {"kf58", keys::alt_function_key(10)},
    {"kf59", keys::alt_function_key(11)},
    {"kf60", keys::alt_function_key(12)},

    {"kUP", keys::up},
    {"kDN", keys::down},
    {"kLFT", keys::left},
    {"kRIT", keys::right},
    {"kHOM", keys::home},
    {"kEND", keys::end},
    {"kPRV", keys::page_up},
    {"kNXT", keys::page_down},
    {"kIC", keys::insert},
    {"kDC", keys::del},

    {"kUP5", keys::ctrl_up},
    {"kDN5", keys::ctrl_down},
    {"kLFT5", keys::ctrl_left},
    {"kRIT5", keys::ctrl_right},
    {"kHOM5", keys::ctrl_home},
    {"kEND5", keys::ctrl_end},
    {"kPRV5", keys::ctrl_page_up},
    {"kNXT5", keys::ctrl_page_down},
    {"kIC5", keys::ctrl_insert},
    {"kDC5", keys::ctrl_del},

    {"kUP3", keys::alt_up},
    {"kDN3", keys::alt_down},
    {"kLFT3", keys::alt_left},
    {"kRIT3", keys::alt_right},
    {"kHOM3", keys::alt_home},
    {"kEND3", keys::alt_end},
    {"kPRV3", keys::alt_page_up},
    {"kNXT3", keys::alt_page_down},
    {"kIC3", keys::alt_insert},
    {"kDC3", keys::alt_del},
};

}  // namespace

// Read once by the key reader's constructor; where two rows resolve to the same ncurses key, the
// earlier row wins.
std::span<const terminal_key> terminal_key_table() {
    return table;
}

namespace {

struct control_key {
    char32_t ch;
    key_code code;
};

// Control characters that are not simply Ctrl with a letter.
constexpr control_key control_keys[] = {
    {0x00, keys::ctrl_at},             // Ctrl-@ (Ctrl-2)
    {0x08, keys::backspace},           // Backspace; Ctrl-H sends the same byte
    {0x09, keys::tab},                 // Tab
    {0x0D, keys::enter},               // Enter; Ctrl-M sends the same byte
    {0x1B, keys::escape},              // Esc
    {0x1C, keys::ctrl_backslash},      // Ctrl-Backslash
    {0x1D, keys::ctrl_right_bracket},  // Ctrl-]
    {0x1E, keys::ctrl_caret},          // Ctrl-^
    {0x1F, keys::ctrl_underscore},     // Ctrl-_
    {0x7F, keys::backspace},           // Backspace (DEL)
};

// The top row (1 ... 0, -, =) has scan codes 0x02-0x0D; with Alt the PC reports 0x78-0x83.
constexpr int top_row_first_scan = 0x02;
constexpr int top_row_last_scan = 0x0D;
// Added to the scan code itself: 0x02 + 0x76 = 0x78 for the first key, 0x0D + 0x76 = 0x83 for the
// last.
constexpr int top_row_alt_offset = 0x76;

}  // namespace

// The table has to be searched before the Ctrl-letter range, which also covers 0x08, 0x09 and
// 0x0D: otherwise Backspace, Tab and Enter would come out as Ctrl-H, Ctrl-I and Ctrl-M.
key_code key_for_terminal_char(char32_t ch) {
    for (const control_key& key : control_keys) {
        if (key.ch == ch) return key.code;
    }
    // Control bytes count from Ctrl-A = 1, so 0x03 gives 'a' + 3 - 1 = 'c'.
    if (ch >= 0x01 && ch <= 0x1A) return key_for_ctrl_letter(char('a' + ch - 1));
    if (ch >= 0x20 && ch <= 0x7E) return key_for_char(char(ch));
    if (ch >= 0x80) {
        int byte = unicode_to_cp437(ch);
        // The byte alone is the key code, leaving the scan code in the high byte 0. A result below
        // 0x80 is refused, so a character beyond ASCII never turns into an ASCII key.
        if (byte >= 0x80) return key_code(byte);
    }
    return 0;
}

key_code alt_key_for_terminal_char(char32_t ch) {
    if (ch < 0x20 || ch > 0x7E) return 0;
    // A key code has the scan code in its high byte and the character in its low byte. For '1' the
    // shift leaves 0x02, the top row offset makes it 0x78, and shifting back gives 0x7800 with no
    // character.
    int scan = key_for_char(char(ch)) >> 8;
    if (scan >= top_row_first_scan && scan <= top_row_last_scan) scan += top_row_alt_offset;
    return key_code(scan << 8);
}

namespace {

// The xterm modifier parameter is 1 plus these bits.
constexpr int shift_modifier = 1;
constexpr int alt_modifier = 2;
// Ctrl alone therefore arrives as 5 (1 + 4), and Ctrl with Shift as 6 (1 + 4 + 1).
constexpr int ctrl_modifier = 4;

// A key with the PC codes it has alone and with Shift, Ctrl or Alt held (Ctrl counts before
// Alt, Alt before Shift when several are held).
struct modified_key {
    int id;  // final character, or the number before "~"
    key_code plain;
    key_code with_shift;
    key_code with_ctrl;
    key_code with_alt;
};

// Function keys differ only in their id, so the four codes are derived from n; the id is not n
// itself, as F6 has 17 and F11 has 23.
constexpr modified_key function_key_row(int id, int n) {
    return {id, keys::function_key(n), keys::shift_function_key(n), keys::ctrl_function_key(n),
            keys::alt_function_key(n)};
}

// "\E[1;<m>A" and "\EOA" style: cursor keys, Home, End and F1-F4. Shifted cursor keys give
// the plain key, as on the PC.
constexpr modified_key final_letter_keys[] = {
    {'A', keys::up, keys::up, keys::ctrl_up, keys::alt_up},
    {'B', keys::down, keys::down, keys::ctrl_down, keys::alt_down},
    {'C', keys::right, keys::right, keys::ctrl_right, keys::alt_right},
    {'D', keys::left, keys::left, keys::ctrl_left, keys::alt_left},
    {'H', keys::home, keys::home, keys::ctrl_home, keys::alt_home},
    {'F', keys::end, keys::end, keys::ctrl_end, keys::alt_end},
    function_key_row('P', 1),
    function_key_row('Q', 2),
    function_key_row('R', 3),
    function_key_row('S', 4),
};

// "\E[<n>;<m>~" style: the editing keys and the function keys.
constexpr modified_key numbered_keys[] = {
    {1, keys::home, keys::home, keys::ctrl_home, keys::alt_home},
    {2, keys::insert, keys::insert, keys::ctrl_insert, keys::alt_insert},
    {3, keys::del, keys::del, keys::ctrl_del, keys::alt_del},
    {4, keys::end, keys::end, keys::ctrl_end, keys::alt_end},
    {5, keys::page_up, keys::page_up, keys::ctrl_page_up, keys::alt_page_up},
    {6, keys::page_down, keys::page_down, keys::ctrl_page_down, keys::alt_page_down},
    {7, keys::home, keys::home, keys::ctrl_home, keys::alt_home},
    {8, keys::end, keys::end, keys::ctrl_end, keys::alt_end},
    function_key_row(11, 1),
    function_key_row(12, 2),
    function_key_row(13, 3),
    function_key_row(14, 4),
    function_key_row(15, 5),
    function_key_row(17, 6),
    function_key_row(18, 7),
    function_key_row(19, 8),
    function_key_row(20, 9),
    function_key_row(21, 10),
    function_key_row(23, 11),
    function_key_row(24, 12),
};

// Finds the row for id and chooses one of its codes by modifier. The order of the tests sets the
// precedence: bits 5 (Ctrl and Shift) give the Ctrl code. Bits other than these three are ignored,
// and an id without a row gives no value.
std::optional<key_code> pick(const modified_key* first, const modified_key* last, int id,
                             int modifiers) {
    for (const modified_key* key = first; key != last; ++key) {
        if (key->id != id) continue;
        if (modifiers & ctrl_modifier) return key->with_ctrl;
        if (modifiers & alt_modifier) return key->with_alt;
        if (modifiers & shift_modifier) return key->with_shift;
        return key->plain;
    }
    return std::nullopt;
}

// Parameters separated by ";", each a decimal number (empty counts as 1, as in xterm).
std::optional<std::vector<int>> parse_parameters(std::string_view text) {
    // Holds at least one value on success, which lets csi_key read p[0] unchecked: "" gives {1},
    // "1;5" gives {1, 5} and "5;" gives {5, 1}.
    std::vector<int> values;
    while (true) {
        std::size_t end = text.find(';');
        std::string_view part = text.substr(0, end);
        int value = 1;
        if (!part.empty()) {
            auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            // from_chars stops at the first character that is not part of the number, so the end
            // is checked too: "5x" fails rather than counting as 5. A number too large for int
            // fails as well.
            if (error != std::errc() || rest != part.data() + part.size()) return std::nullopt;
        }
        values.push_back(value);
        if (end == std::string_view::npos) return values;
        text.remove_prefix(end + 1);
    }
}

// Compares ranges instead of calling isalpha because ch is a number taken from the sequence and
// may lie far outside what isalpha accepts.
bool is_letter(int ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// A key reported by the character it types (Unicode) and its modifiers.
std::optional<key_code> key_for_character(int ch, int modifiers) {
    bool ctrl = modifiers & ctrl_modifier;
    switch (ch) {
        case 13:
            return ctrl ? keys::ctrl_enter : keys::enter;
        case 9:
            return (modifiers & shift_modifier) ? keys::shift_tab : keys::tab;
        case 8:
        case 127:
            return ctrl ? keys::ctrl_backspace : keys::backspace;
        case 27:
            return keys::escape;
        default:
            break;
    }
    // Tested before Alt, so Ctrl wins when both are held with a letter. With other characters Ctrl
    // has no effect here.
    if (is_letter(ch) && ctrl) return key_for_ctrl_letter(char(ch));
    // The blank is left out, so Alt with Space falls through to the plain Space key.
    if (ch > 0x20 && ch <= 0x7E && (modifiers & alt_modifier)) {
        return alt_key_for_terminal_char(char32_t(ch));
    }
    if (ch >= 0x20 && ch <= 0x7E) {
        key_code code = key_for_char(char(ch));
        return code ? std::optional<key_code>(code) : std::nullopt;
    }
    return std::nullopt;
}

int modifier_bits(int parameter) {
    // 0 and 1 both mean no modifier; without the test, 0 would become -1, which has every bit set.
    return parameter > 1 ? parameter - 1 : 0;
}

// Decodes what stands between "[" and the final character. In "[1;5A" the values are {1, 5}, the
// modifier bits 4, and the 'A' row gives Ctrl-Up. Parameters that are not numbers, as in "[[A",
// give no key.
std::optional<key_code> csi_key(std::string_view params, char final_char) {
    std::optional<std::vector<int>> values = parse_parameters(params);
    if (!values) return std::nullopt;
    const std::vector<int>& p = *values;
    int modifiers = p.size() >= 2 ? modifier_bits(p[1]) : 0;
    // Here the first number is the character: "[97;5u" is 'a' with Ctrl.
    if (final_char == 'u') return key_for_character(p[0], modifiers);
    if (final_char == '~') {
        // With 27 in front the modifier comes second and the character third: "[27;5;13~" is
        // Ctrl-Enter.
        if (p[0] == 27 && p.size() == 3) return key_for_character(p[2], modifier_bits(p[1]));
        return pick(std::begin(numbered_keys), std::end(numbered_keys), p[0], modifiers);
    }
    if (final_char == 'Z') return keys::shift_tab;  // Shift-Tab
    // The final letter is the id, so the first number plays no part: "[A" and "[1A" are both plain
    // Up.
    return pick(std::begin(final_letter_keys), std::end(final_letter_keys), final_char, modifiers);
}

}  // namespace

std::optional<key_code> key_for_escape_sequence(std::string_view body) {
    // A body needs an introducer and a final character. The check also keeps size() - 2 below from
    // wrapping round.
    if (body.size() < 2) return std::nullopt;
    char intro = body.front();
    char final_char = body.back();
    std::string_view params = body.substr(1, body.size() - 2);
    if (intro == '[') return csi_key(params, final_char);
    if (intro == 'O') {
        // SS3 keys carry at most a modifier digit ("\EO5P" from older xterms).
        int modifiers = 0;
        if (!params.empty()) {
            std::optional<std::vector<int>> values = parse_parameters(params);
            // "OP" has no parameter and is plain F1; "O5P" gives {5}, bits 4, and so Ctrl-F1. Two
            // or more parameters are refused.
            if (!values || values->size() != 1) return std::nullopt;
            modifiers = modifier_bits(values->front());
        }
        return pick(std::begin(final_letter_keys), std::end(final_letter_keys), final_char,
                    modifiers);
    }
    return std::nullopt;
}

}  // namespace platform
