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
    {0x00, 0x0300},  // Ctrl-@ (Ctrl-2)
    {0x08, 0x0E08},  // Backspace; Ctrl-H sends the same byte
    {0x09, 0x0F09},  // Tab
    {0x0D, 0x1C0D},  // Enter; Ctrl-M sends the same byte
    {0x1B, 0x011B},  // Esc
    {0x1C, 0x2B1C},  // Ctrl-Backslash
    {0x1D, 0x1B1D},  // Ctrl-]
    {0x1E, 0x071E},  // Ctrl-^
    {0x1F, 0x0C1F},  // Ctrl-_
    {0x7F, 0x0E08},  // Backspace (DEL)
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
