#pragma once
// How a PC attribute byte (foreground bits 0-3, background bits 4-6, blink bit 7) is shown
// with what the terminal offers: the PC's own palette on 256-colour terminals, the 16 ANSI
// colours, 8 colours with bold for the bright ones, or black and white: there a coloured
// background shows reversed, and bright or coloured text bold, so that highlighted letters
// (the red hot keys of a grey menu bar) and values (yellow on blue) stand out.
#include <array>
#include <cstdint>

namespace platform {

struct curses_look {
    unsigned long attributes = 0;  // ncurses attr_t bits (bold, blink, reverse)
    short pair = 0;                // colour pair
};

// What the terminal is asked to show for an attribute, in the terminal's own colour numbers
// (-1: the terminal's default colour, as without colours).
struct terminal_look {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

class curses_colours {
  public:
    // Sets up the colour pairs on the current ncurses screen.
    curses_colours();
    const curses_look& look(std::uint8_t attribute) const { return looks_[attribute]; }
    // The look spelled out, as the terminal gets it.
    terminal_look shown(std::uint8_t attribute) const;

  private:
    std::array<curses_look, 256> looks_{};
};

}  // namespace platform
