#pragma once
// The character the terminal shows for each code page 437 byte: its Unicode equivalent, or
// "?" where the current character set would draw that one two cells wide or not at all
// (which would shift the rest of the row).
#include <array>

namespace platform {

std::array<wchar_t, 256> terminal_glyphs();

}  // namespace platform
