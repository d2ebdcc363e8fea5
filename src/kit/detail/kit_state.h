#pragma once
// The kit's own state record, shared by the kit's modules only (the program uses the
// operations of the public headers).
#include <cstdarg>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/help.h"
#include "kit/keys.h"
#include "platform/keyboard.h"
#include "platform/services.h"
#include "platform/terminal.h"

namespace kit::detail {

struct window_record {
    window_handle handle = 0;
    int top = 0, left = 0, bottom = 0, right = 0;  // outer corners, absolute
    int border = 0;
    attribute border_attr = 0;
    attribute open_attr = 0;  // the text attribute the window was opened with
    attribute text_attr = 0;  // the attribute of cursor output (window_attr)
    int cursor_row = 0, cursor_col = 0;
    // Every cell of the outer rectangle, row by row.
    std::vector<platform::screen_cell> image;
    bool has_shadow = false;
    attribute shadow_attr = 0;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    int inset() const { return border == 5 ? 0 : 1; }
    platform::screen_cell& cell(int row, int col) { return image[row * width() + col]; }
};

struct kit_state {
    platform::services services{};
    std::unique_ptr<platform::keyboard> keyboard;
    int status = 0;

    // Screen: the background and the windows over it, bottom first (the last is active).
    std::vector<platform::screen_cell> background =
        std::vector<platform::screen_cell>(platform::screen_rows * platform::screen_cols);
    std::vector<window_record> windows;
    window_handle next_handle = 1;
    int cursor_row = 0, cursor_col = 0;
    bool cursor_hidden = false;
    bool cursor_block = false;
    bool screen_changed = true;
    std::uint64_t screen_changes = 0;  // every change of a cell or the cursor counts one
    std::int64_t last_present_ms = 0;  // the clock when the screen last went to the terminal
    action catch_up;                   // brings late windows up to date before a composition
    int tab_width = 8;

    // Keys.
    std::deque<key_code> pending;
    std::vector<on_key_binding> on_keys;
    action idle;
    std::function<bool()> busy;
    std::function<bool(key_code)> hot_key_lookup;
    bool escape_enabled = true;
    bool last_key_from_mouse_motion = false;
    std::optional<cell_position> last_click;

    // Mouse.
    bool mouse_present = false;
    int mouse_mode = 0;
    int mouse_horizontal = 8, mouse_vertical = 16;  // motion units per 8 pixels
    cell_position pointer_motion{};  // motion units since the pointer was put at the centre
    std::optional<cell_position> pointer_reported;

    // Help.
    help_category help_current = 0;
    std::vector<help_category> help_stack;
    // For each entry of the help stack, the window that was active when it was pushed and the
    // category the push made current: closing the window above that window makes the category
    // current again, for as long as the push has not been popped.
    struct help_push_record {
        window_handle window = 0;
        help_category category = 0;
    };
    std::vector<help_push_record> help_pushes;
    help_definition help{};
    action help_display;
};

kit_state& state();
window_record* find_window(window_handle handle);
window_record* top_window();
// Whether an absolute position is one of the screen's cells.
bool on_screen(int row, int col);
// Marks the screen as changed so that the next present sends it.
void screen_touched();
// Writes a cell onto the screen: into the topmost window covering it, else the background.
void put_screen_cell(int row, int col, std::uint8_t ch, std::optional<attribute> attr);

// Formats at most 255 characters, as the kit's printf-style operations do.
std::string format_text(const char* format, va_list args);

// Modules with state of their own give it its first values here; kit_start calls them.
void reset_menus();
void reset_forms();

}  // namespace kit::detail
