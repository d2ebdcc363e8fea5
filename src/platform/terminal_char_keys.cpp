#include "platform/terminal_char_keys.h"

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace platform {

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
constexpr int top_row_alt_offset = 0x76;

}  // namespace

key_code key_for_terminal_char(char32_t ch) {
    for (const control_key& key : control_keys) {
        if (key.ch == ch) return key.code;
    }
    if (ch >= 0x01 && ch <= 0x1A) return key_for_ctrl_letter(char('a' + ch - 1));
    if (ch >= 0x20 && ch <= 0x7E) return key_for_char(char(ch));
    if (ch >= 0x80) {
        int byte = unicode_to_cp437(ch);
        if (byte >= 0x80) return key_code(byte);
    }
    return 0;
}

key_code alt_key_for_terminal_char(char32_t ch) {
    if (ch < 0x20 || ch > 0x7E) return 0;
    int scan = key_for_char(char(ch)) >> 8;
    if (scan >= top_row_first_scan && scan <= top_row_last_scan) scan += top_row_alt_offset;
    return key_code(scan << 8);
}

}  // namespace platform
