#pragma once
// The PC's code page 437 and Unicode.
#include <cstdint>
#include <string>

namespace platform {

char32_t cp437_to_unicode(std::uint8_t ch);
std::string cp437_to_utf8(std::uint8_t ch);
// The code page 437 byte that shows this character, or -1 when there is none.
int unicode_to_cp437(char32_t cp);

}  // namespace platform
