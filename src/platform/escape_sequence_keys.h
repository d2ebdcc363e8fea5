#pragma once
// Escape sequences the terminal description may not list: the xterm style of reporting keys
// with their modifiers ("\E[1;5D" Ctrl-Left, "\E[15;5~" Ctrl-F5), and the extended reports
// some terminals can send for keys that otherwise share a byte ("\E[13;5u" Ctrl-Enter,
// "\E[27;5;109~" Ctrl-M).
#include <optional>
#include <string_view>

#include "platform/input.h"

namespace platform {

// `body` is what follows the Esc: "[" or "O", parameters, and the final character.
// No value when the sequence stands for no PC key.
std::optional<key_code> key_for_escape_sequence(std::string_view body);

}  // namespace platform
