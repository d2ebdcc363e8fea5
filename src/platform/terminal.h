#pragma once
// The terminal shows a copy of the kit's 80 x 25 screen; it never holds state of its own
// that the program depends on.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

// One character cell of the PC text screen: a code page 437 byte and an attribute byte
// (foreground bits 0-3, background bits 4-6, blink bit 7).
struct screen_cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const screen_cell&, const screen_cell&) = default;
};

struct screen_frame {
    std::array<screen_cell, screen_rows * screen_cols> cells{};
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor_visible = true;
    bool cursor_block = false;  // block cursor (insert mode in forms) instead of the underline

    screen_cell& at(int row, int col) { return cells[row * screen_cols + col]; }
    const screen_cell& at(int row, int col) const { return cells[row * screen_cols + col]; }
};

class terminal {
  public:
    virtual ~terminal() = default;
    // Shows the frame; only cells that differ from the last frame shown need to be sent.
    virtual void present(const screen_frame& frame) = 0;
    // Rings the terminal bell (console character 7).
    virtual void bell() = 0;
    // Writes text on the console for the user to read after the program has ended (a fatal
    // error): full-screen mode ends first, for good, so that the text stays visible.
    virtual void console_message(const std::string& text) = 0;
};

}  // namespace platform
