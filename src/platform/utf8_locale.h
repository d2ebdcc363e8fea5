#pragma once
// The terminal shows code page 437's glyphs as Unicode characters, which needs a UTF-8
// character set for ncurses.
namespace platform {

// Takes the user's character set when it is UTF-8, else C.UTF-8. Only the character
// classification is changed, so number formatting and sorting stay as the program expects.
// False when no UTF-8 character set is available.
bool use_utf8_characters();

}  // namespace platform
