#define NCURSES_NOMACROS
#include "platform/curses_colours.h"

#include <curses.h>

namespace platform {

namespace {

constexpr int pc_colours = 16;
constexpr int pc_backgrounds = 8;

// ANSI colour number of each of the PC's first eight colours (the PC counts blue, green,
// red as bits 0, 1, 2; ANSI the other way round).
constexpr short ansi_for_pc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The xterm 256-colour entries nearest to the PC's palette (brown is not dark yellow).
constexpr short palette_256_for_pc[pc_colours] = {16,  19, 34, 37, 124, 127, 130, 248,
                                                  240, 63, 83, 87, 203, 207, 227, 231};

enum class colour_mode { monochrome, eight, sixteen, palette_256 };

colour_mode choose_mode() {
    if (!has_colors() || start_color() != OK) return colour_mode::monochrome;
    int pairs_needed = pc_colours * pc_backgrounds + 1;
    if (COLORS >= 256 && COLOR_PAIRS >= pairs_needed) return colour_mode::palette_256;
    if (COLORS >= 16 && COLOR_PAIRS >= pairs_needed) return colour_mode::sixteen;
    if (COLORS >= 8 && COLOR_PAIRS >= 64) return colour_mode::eight;
    return colour_mode::monochrome;
}

short terminal_colour(colour_mode mode, int pc_colour) {
    if (mode == colour_mode::palette_256) return palette_256_for_pc[pc_colour];
    short base = ansi_for_pc[pc_colour & 7];
    return short((mode == colour_mode::sixteen && pc_colour >= 8) ? base + 8 : base);
}

// Eight colours: 64 pairs, but pair 0 is fixed. It is made light grey on black (the PC's
// normal text), and black on black takes the pair number that combination would have had.
short eight_colour_pair(int foreground, int background) {
    int index = background * 8 + (foreground & 7);
    if (index == 7) return 0;
    if (index == 0) return 7;
    return short(index);
}

constexpr int pc_black = 0;
constexpr int pc_light_grey = 7;
constexpr int pc_dark_grey = 8;

curses_look monochrome_look(int foreground, int background) {
    curses_look look;
    if (background != pc_black) {
        look.attributes = A_REVERSE;
        // Black or grey on a coloured ground is the plain text of a window or bar.
        bool plain =
            foreground == pc_black || foreground == pc_light_grey || foreground == pc_dark_grey;
        if (!plain) look.attributes |= A_BOLD;
    } else if (foreground > pc_dark_grey) {
        look.attributes = A_BOLD;
    }
    return look;
}

}  // namespace

curses_colours::curses_colours() {
    colour_mode mode = choose_mode();
    if (mode == colour_mode::eight) {
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int background = 0; background < pc_backgrounds; ++background) {
            for (int foreground = 0; foreground < 8; ++foreground) {
                short pair = eight_colour_pair(foreground, background);
                if (pair != 0) {
                    init_pair(pair, ansi_for_pc[foreground], ansi_for_pc[background]);
                }
            }
        }
    } else if (mode != colour_mode::monochrome) {
        for (int background = 0; background < pc_backgrounds; ++background) {
            for (int foreground = 0; foreground < pc_colours; ++foreground) {
                init_pair(short(1 + background * pc_colours + foreground),
                          terminal_colour(mode, foreground), terminal_colour(mode, background));
            }
        }
    }
    for (int attribute = 0; attribute < 256; ++attribute) {
        int foreground = attribute & 0x0F;
        int background = (attribute >> 4) & 0x07;
        curses_look& look = looks_[attribute];
        switch (mode) {
            case colour_mode::monochrome:
                look = monochrome_look(foreground, background);
                break;
            case colour_mode::eight:
                look.pair = eight_colour_pair(foreground, background);
                if (foreground >= 8) look.attributes = A_BOLD;
                break;
            default:
                look.pair = short(1 + background * pc_colours + foreground);
                break;
        }
        if (attribute & 0x80) look.attributes |= A_BLINK;
    }
}

terminal_look curses_colours::shown(std::uint8_t attribute) const {
    const curses_look& look = looks_[attribute];
    terminal_look result;
    result.bold = look.attributes & A_BOLD;
    result.blink = look.attributes & A_BLINK;
    result.reverse = look.attributes & A_REVERSE;
    short foreground = -1, background = -1;
    if (has_colors() && pair_content(look.pair, &foreground, &background) == OK) {
        result.foreground = foreground;
        result.background = background;
    }
    return result;
}

}  // namespace platform
