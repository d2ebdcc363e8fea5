#pragma once
// Key codes of the PC keyboard (US layout): scan code in the high byte, character in the low.
#include <cstdint>

#include "platform/input.h"

namespace platform {

// The key code a US keyboard sends for a printable character 0x20-0x7E (0 for others).
key_code key_for_char(char ch);
// Ctrl with a letter a-z (either case): the letter's scan code and the control character.
key_code key_for_ctrl_letter(char letter);
}  // namespace platform
