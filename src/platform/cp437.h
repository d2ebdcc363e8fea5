#pragma once
// The PC's code page 437: its bytes as Unicode characters, and the characters the terminal
// shows for them.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

// The PC's code page 437 and Unicode.
char32_t cp437_to_unicode(std::uint8_t ch);
std::string cp437_to_utf8(std::uint8_t ch);
// The UTF-8 bytes of a character of the Basic Multilingual Plane (all that code page 437 has).
std::string utf8_of(char32_t cp);
// The code page 437 byte that shows this character, or -1 when there is none.
int unicode_to_cp437(char32_t cp);

// The character the terminal shows for each code page 437 byte: its Unicode equivalent, or
// "?" where the current character set would draw that one two cells wide or not at all
// (which would shift the rest of the row).
std::array<wchar_t, 256> terminal_glyphs();

}  // namespace platform
