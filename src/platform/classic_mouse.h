#pragma once
// Mouse reports in the classic encoding: "ESC [ M" and three bytes, the button code, the
// column and the row, each with 32 added (so a byte may be above 0x7F); columns and rows
// count from 1. Button code 3 is the release of whichever buttons were down: the report does
// not say which. Terminals that cannot send the SGR encoding the program asks for send these.
#include <array>
#include <optional>

namespace platform {

// The bytes that follow "ESC [ M".
using classic_mouse_bytes = std::array<unsigned char, 3>;

struct classic_mouse_event {
    enum class action {
        press_left,  // pressed, or moved while held down
        press_middle,
        press_right,
        release,  // every button that was down is up again
        none,     // a wheel step or a button past the first three: no button changes
    };
    action what = action::none;
    int col = 0, row = 0;  // counted from 0
};

// Whether the byte can stand in a report: a control character cannot (the 0 that stands for a
// position past the encoding's reach aside), so one means the report was cut short by a key.
bool classic_mouse_byte(unsigned byte);

// The report the three bytes after "ESC [ M" make; none when they make no report.
std::optional<classic_mouse_event> parse_classic_mouse(const classic_mouse_bytes& bytes);

}  // namespace platform
