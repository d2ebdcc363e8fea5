#include "platform/escape_sequence_keys.h"

#include <charconv>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/terminal_char_keys.h"

namespace platform {

namespace {

// The xterm modifier parameter is 1 plus these bits.
constexpr int shift_modifier = 1;
constexpr int alt_modifier = 2;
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

// "\E[1;<m>A" and "\EOA" style: cursor keys, Home, End and F1-F4. Shifted cursor keys give
// the plain key, as on the PC.
constexpr modified_key final_letter_keys[] = {
    {'A', 0x4800, 0x4800, 0x8D00, 0x9800}, {'B', 0x5000, 0x5000, 0x9100, 0xA000},
    {'C', 0x4D00, 0x4D00, 0x7400, 0x9D00}, {'D', 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {'H', 0x4700, 0x4700, 0x7700, 0x9700}, {'F', 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {'P', 0x3B00, 0x5400, 0x5E00, 0x6800}, {'Q', 0x3C00, 0x5500, 0x5F00, 0x6900},
    {'R', 0x3D00, 0x5600, 0x6000, 0x6A00}, {'S', 0x3E00, 0x5700, 0x6100, 0x6B00},
};

// "\E[<n>;<m>~" style: the editing keys and the function keys.
constexpr modified_key numbered_keys[] = {
    {1, 0x4700, 0x4700, 0x7700, 0x9700},  {2, 0x5200, 0x5200, 0x9200, 0xA200},
    {3, 0x5300, 0x5300, 0x9300, 0xA300},  {4, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {5, 0x4900, 0x4900, 0x8400, 0x9900},  {6, 0x5100, 0x5100, 0x7600, 0xA100},
    {7, 0x4700, 0x4700, 0x7700, 0x9700},  {8, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {11, 0x3B00, 0x5400, 0x5E00, 0x6800}, {12, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {13, 0x3D00, 0x5600, 0x6000, 0x6A00}, {14, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {15, 0x3F00, 0x5800, 0x6200, 0x6C00}, {17, 0x4000, 0x5900, 0x6300, 0x6D00},
    {18, 0x4100, 0x5A00, 0x6400, 0x6E00}, {19, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {20, 0x4300, 0x5C00, 0x6600, 0x7000}, {21, 0x4400, 0x5D00, 0x6700, 0x7100},
    {23, 0x8500, 0x8700, 0x8900, 0x8B00}, {24, 0x8600, 0x8800, 0x8A00, 0x8C00},
};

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
    std::vector<int> values;
    while (true) {
        std::size_t end = text.find(';');
        std::string_view part = text.substr(0, end);
        int value = 1;
        if (!part.empty()) {
            auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc() || rest != part.data() + part.size()) return std::nullopt;
        }
        values.push_back(value);
        if (end == std::string_view::npos) return values;
        text.remove_prefix(end + 1);
    }
}

bool is_letter(int ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// A key reported by the character it types (Unicode) and its modifiers.
std::optional<key_code> key_for_character(int ch, int modifiers) {
    bool ctrl = modifiers & ctrl_modifier;
    switch (ch) {
        case 13:
            return ctrl ? key_code(0x1C0A) : key_code(0x1C0D);
        case 9:
            return (modifiers & shift_modifier) ? key_code(0x0F00) : key_code(0x0F09);
        case 8:
        case 127:
            return ctrl ? key_code(0x0E7F) : key_code(0x0E08);
        case 27:
            return key_code(0x011B);
        default:
            break;
    }
    if (is_letter(ch) && ctrl) return key_for_ctrl_letter(char(ch));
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
    return parameter > 1 ? parameter - 1 : 0;
}

std::optional<key_code> csi_key(std::string_view params, char final_char) {
    std::optional<std::vector<int>> values = parse_parameters(params);
    if (!values) return std::nullopt;
    const std::vector<int>& p = *values;
    int modifiers = p.size() >= 2 ? modifier_bits(p[1]) : 0;
    if (final_char == 'u') return key_for_character(p[0], modifiers);
    if (final_char == '~') {
        if (p[0] == 27 && p.size() == 3) return key_for_character(p[2], modifier_bits(p[1]));
        return pick(std::begin(numbered_keys), std::end(numbered_keys), p[0], modifiers);
    }
    if (final_char == 'Z') return key_code(0x0F00);  // Shift-Tab
    return pick(std::begin(final_letter_keys), std::end(final_letter_keys), final_char, modifiers);
}

}  // namespace

std::optional<key_code> key_for_escape_sequence(std::string_view body) {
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
            if (!values || values->size() != 1) return std::nullopt;
            modifiers = modifier_bits(values->front());
        }
        return pick(std::begin(final_letter_keys), std::end(final_letter_keys), final_char,
                    modifiers);
    }
    return std::nullopt;
}

}  // namespace platform
