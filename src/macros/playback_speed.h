#pragma once
// The playback parameters: the beep after each played key and the pause after it.
#include <cstdint>
#include <string_view>

namespace macros {

// Adjust playback speed (menu item): a form of the beep duration, the beep frequency and the
// pause; accepted values replace the three parameters, Esc changes nothing.
void adjust_playback();
// The number a field's text begins with (leading blanks skipped; 0 without digits), kept to
// its low 16 bits as the parameters hold it.
std::uint16_t field_number(std::string_view text);

}  // namespace macros
