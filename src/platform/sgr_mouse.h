#pragma once
// Mouse reports in the SGR encoding: "ESC [ < button ; column ; row M" for a press or a
// movement, the same ending in "m" for a release; columns and rows count from 1. The program
// asks every xterm-like terminal for this encoding, so that the reports are read the same
// whatever older encoding the terminal description names.
#include <optional>
#include <string_view>

namespace platform {

struct sgr_mouse_event {
    enum class button_kind { left, middle, right, none };
    button_kind button = button_kind::none;
    bool motion = false;    // the pointer moved (with the button held, or with none)
    bool wheel = false;     // a wheel step, not a button
    bool released = false;  // the report ended in "m"
    int col = 0, row = 0;   // counted from 0
};

// The report of an escape sequence's body (what follows the Esc, "[<0;11;6M"); none when the
// body is not an SGR mouse report.
std::optional<sgr_mouse_event> parse_sgr_mouse(std::string_view body);

}  // namespace platform
