#include <algorithm>
#include <cstring>
#include <string>

#include "kit/console.h"
#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace kit {

namespace {}  // namespace

// The box goes two rows below the cursor, or above it near the bottom of the screen; it
// starts at the cursor's column unless it would run off the right edge. A cursor off the
// screen (a window moved partly off it) is placed as if on the nearest cell, so that the
// message is still shown.
void error_box(const char* message) {
    int row = screen_cursor_row(), col = screen_cursor_col();
    int at_row = std::clamp(row, 0, screen_rows - 1), at_col = std::clamp(col, 0, screen_cols - 1);
    int length = int(std::strlen(message));
    int top = at_row <= 20 ? at_row + 2 : at_row - 4;
    int left = at_col + length + 3 >= screen_cols ? 79 - (length + 3) : at_col;
    if (left < 0) {
        set_kit_status(status_text_too_long);
        return;
    }
    if (!open_window({.top = top,
                      .left = left,
                      .bottom = top + 2,
                      .right = left + length + 3,
                      .border = border_single,
                      .border_attr = palette::error_frame,
                      .text_attr = palette::error_frame}))
        return;
    window_title("[ Error ]", title_centre, palette::error_frame);
    std::string text = " ";
    text += message;
    window_print(0, 0, palette::error_text, text.c_str());
    beep();
    wait_key();
    close_window();
    set_screen_cursor(row, col);
    set_kit_status(status_ok);
}

}  // namespace kit
