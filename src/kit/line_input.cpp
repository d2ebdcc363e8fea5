// Single-line input: input_line echoes into the active window, input_formatted through the
// console output.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "kit/console.h"
#include "kit/detail/kit_state.h"
#include "kit/detail/picture.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace kit {

namespace {

// How typed characters are shown: `show` writes text at a cell of the input area (counted
// from its first cell) and leaves the cursor after it; `erase` blanks `count` cells from a
// cell and leaves the cursor there. `area_kept`, asked after every key, tells whether the
// input area is still there to echo into (a key handler may have closed it).
struct line_echo {
    std::function<void(int cell, const std::string& text)> show;
    std::function<void(int cell, int count)> erase;
    std::function<bool()> area_kept = [] { return true; };
};

// The cells shown with the character of one input position: the literals before it (back
// to the previous position), the position itself, and after the last position the literals
// that end the picture.
struct echo_group {
    int first = 0, end = 0;
};

echo_group group_of(const picture::layout& layout, int index) {
    int first = index == 0 ? 0 : layout.positions[index - 1].column + 1;
    int end =
        index == layout.width() - 1 ? int(layout.shown.size()) : layout.positions[index].column + 1;
    return {first, end};
}

// How many positions can be typed when the input area has `cells` cells.
int capacity_in(const picture::layout& layout, int cells) {
    int count = 0;
    while (count < layout.width() && group_of(layout, count).end <= cells)
        ++count;
    return count;
}

// Reads keys until Enter or Esc. `buffer` always holds what was typed, NUL-terminated; it
// never takes more than `capacity` characters (at most the picture's positions).
int read_line(char* buffer, const picture::layout& layout, int capacity, const line_echo& echo) {
    const cursor_shown visible;
    int length = 0;
    buffer[0] = '\0';
    for (;;) {
        key_code key = get_key();
        if (!echo.area_kept()) {
            buffer[0] = '\0';
            return status_no_active_window;
        }
        if (key == keys::enter) return status_ok;
        if (key == keys::escape && escape_enabled()) {
            buffer[0] = '\0';
            return status_escape;
        }
        if (key == keys::backspace) {
            if (length == 0) continue;
            --length;
            buffer[length] = '\0';
            echo_group group = group_of(layout, length);
            echo.erase(group.first, group.end - group.first);
            continue;
        }
        std::uint8_t ch = key_char(key);
        if (ch < 0x20 || ch == 0x7F || length >= capacity) continue;
        const picture::position& pos = layout.positions[length];
        if (!picture::accepts(pos, ch, false)) continue;
        bool word_start = length == 0 || buffer[length - 1] == ' ';
        buffer[length] = picture::convert(pos, char(ch), word_start);
        echo_group group = group_of(layout, length);
        std::string shown = layout.shown.substr(group.first, group.end - group.first);
        shown[pos.column - group.first] = picture::shown_char(pos, buffer[length]);
        ++length;
        buffer[length] = '\0';
        echo.show(group.first, shown);
    }
}

// A picture with at least one input position, or nothing.
std::optional<picture::layout> usable_picture(const char* picture) {
    if (picture == nullptr) return std::nullopt;
    std::optional<picture::layout> layout = picture::parse(picture);
    if (!layout || layout->width() == 0) return std::nullopt;
    return layout;
}

}  // namespace

void input_line(char* buffer, const char* picture) {
    if (buffer == nullptr) {
        set_kit_status(status_bad_picture);
        return;
    }
    buffer[0] = '\0';
    std::optional<picture::layout> layout = usable_picture(picture);
    if (!layout) {
        set_kit_status(status_bad_picture);
        return;
    }
    detail::window_record* window = detail::top_window();
    if (window == nullptr) {
        set_kit_status(status_no_active_window);
        return;
    }
    window_geometry geometry = active_window_geometry();
    int row = window_cursor_row();
    int col = window_cursor_col();
    attribute attr = window->text_attr;
    const window_handle handle = window->handle;
    line_echo echo;
    // The echo goes on in the input's own window, on top again if a key handler raised
    // another one.
    echo.area_kept = [handle] {
        if (detail::find_window(handle) == nullptr) return false;
        if (active_window() != handle) activate_window(handle);
        return true;
    };
    echo.show = [&](int cell, const std::string& text) {
        window_print(row, col + cell, attr, text.c_str());
        window_cursor(row, std::min(col + cell + int(text.size()), geometry.cols - 1));
    };
    echo.erase = [&](int cell, int count) {
        window_print(row, col + cell, attr, std::string(std::size_t(count), ' ').c_str());
        window_cursor(row, col + cell);
    };
    int status = read_line(buffer, *layout, capacity_in(*layout, geometry.cols - col), echo);
    set_kit_status(status);
}

int input_formatted(char* buffer, const char* picture) {
    std::optional<picture::layout> layout = usable_picture(picture);
    if (buffer == nullptr || !layout) {
        if (buffer != nullptr) buffer[0] = '\0';
        set_kit_status(status_bad_picture);
        return 2;
    }
    int row = screen_cursor_row();
    int col = screen_cursor_col();
    line_echo echo;
    echo.show = [&](int cell, const std::string& text) {
        set_screen_cursor(row, col + cell);
        for (char ch : text)
            dos_putc(ch);
    };
    echo.erase = [&](int cell, int count) {
        set_screen_cursor(row, col + cell);
        for (int i = 0; i < count; ++i)
            dos_putc(' ');
        set_screen_cursor(row, col + cell);
    };
    int status = read_line(buffer, *layout, capacity_in(*layout, screen_cols - col), echo);
    set_kit_status(status);
    return status;
}

}  // namespace kit
