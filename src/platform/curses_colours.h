#pragma once
// How a PC attribute byte (foreground bits 0-3, background bits 4-6, blink bit 7) is shown
// with what the terminal offers: the PC's own palette on 256-colour terminals, the 16 ANSI
// colours, 8 colours with bold for the bright ones, or black and white.
#include <array>
#include <cstdint>

namespace platform {

struct curses_look {
    unsigned long attributes = 0;  // ncurses attr_t bits (bold, blink, reverse)
    short pair = 0;                // colour pair
};

class curses_colours {
  public:
    // Sets up the colour pairs on the current ncurses screen.
    curses_colours();
    const curses_look& look(std::uint8_t attribute) const { return looks_[attribute]; }

  private:
    std::array<curses_look, 256> looks_{};
};

}  // namespace platform
