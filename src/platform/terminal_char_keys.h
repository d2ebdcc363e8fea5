#pragma once
// The PC key for a character the terminal sends as itself rather than as an escape sequence.
#include "platform/input.h"
#include "platform/pc_keys.h"

namespace platform {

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

}  // namespace platform
