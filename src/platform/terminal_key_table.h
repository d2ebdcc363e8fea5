#pragma once
// Which PC key each terminfo key capability stands for. The terminal's own description says
// what bytes a key sends; this table says which PC key code those bytes become.
#include <span>

#include "platform/input.h"

namespace platform {

struct terminal_key {
    const char* capability;  // terminfo capability name, standard ("kf1") or extended ("kLFT5")
    key_code code;
};

std::span<const terminal_key> terminal_key_table();

}  // namespace platform
