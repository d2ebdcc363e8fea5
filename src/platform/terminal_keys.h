#pragma once
// Which PC key the terminal's bytes stand for: the keys its description names, the
// characters it sends as themselves, and the escape sequences of keys with modifiers.
#include <optional>
#include <span>
#include <string_view>

#include "platform/input.h"
#include "platform/pc_keys.h"

namespace platform {

// Which PC key each terminfo key capability stands for. The terminal's own description says
// what bytes a key sends; this table says which PC key code those bytes become.
struct terminal_key {
    const char* capability;  // terminfo capability name, standard ("kf1") or extended ("kLFT5")
    key_code code;
};

std::span<const terminal_key> terminal_key_table();

// The PC key for a character the terminal sends as itself rather than as an escape sequence.
// Printable characters give the US keyboard's key; control characters give the Ctrl key that
// sends them, or Enter (^M), Tab (^I), Backspace (^H and DEL) and Esc; characters beyond
// ASCII give code page 437's byte with scan code 0, as the PC's Alt-number entry does.
// 0 when the PC has no key for the character.
key_code key_for_terminal_char(char32_t ch);

// Alt held with the key that types the printable character: the key's scan code and no
// character, as on the PC, where the top row's keys have Alt codes of their own (Alt-1 0x7800
// ... Alt-= 0x8300). 0 when the PC has no such key.
key_code alt_key_for_terminal_char(char32_t ch);

// The terminal cannot report the two Shift keys; this key, Ctrl-\, stands for holding both.
constexpr key_code both_shifts_stand_in_key = keys::ctrl_backslash;

// Escape sequences the terminal description may not list: the xterm style of reporting keys
// with their modifiers ("\E[1;5D" Ctrl-Left, "\E[15;5~" Ctrl-F5), and the extended reports
// some terminals can send for keys that otherwise share a byte ("\E[13;5u" Ctrl-Enter,
// "\E[27;5;109~" Ctrl-M).
// `body` is what follows the Esc: "[" or "O", parameters, and the final character.
// No value when the sequence stands for no PC key.
std::optional<key_code> key_for_escape_sequence(std::string_view body);

}  // namespace platform
