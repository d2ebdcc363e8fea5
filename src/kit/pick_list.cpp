// The pick list: strings laid out row by row in as many columns as fit the window's interior,
// a bar over the current entry, and the list scrolled a row at a time when there are more
// rows than fit.
//
// Layout: every column is as wide as the longest string (at least one cell, so the bar shows
// even over empty strings) and columns are separated by `column_gap` blanks; no gap is needed
// after the last column. Entry i sits on grid row i / columns, column i % columns.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "kit/detail/kit_state.h"
#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace kit {
namespace {

constexpr int column_gap = 2;

struct list_layout {
    int count = 0;       // entries
    int cell_width = 0;  // width of one entry's cell (the bar)
    int columns = 0;     // entries per grid row
    int grid_rows = 0;   // rows the whole list needs
    int page_rows = 0;   // rows the interior shows
    int page_cols = 0;   // interior width
};

struct list_view {
    int current = 0;  // entry under the bar
    int top_row = 0;  // first grid row shown
};

int interior_inset(int border) {
    return border == border_none ? 0 : 1;
}

list_layout make_layout(int count, int longest, int page_rows, int page_cols) {
    list_layout layout;
    layout.count = count;
    layout.cell_width = std::max(longest, 1);
    layout.columns = std::max(1, (page_cols + column_gap) / (layout.cell_width + column_gap));
    layout.grid_rows = (count + layout.columns - 1) / layout.columns;
    layout.page_rows = page_rows;
    layout.page_cols = page_cols;
    return layout;
}

int row_of(const list_layout& layout, int entry) {
    return entry / layout.columns;
}
int column_of(const list_layout& layout, int entry) {
    return entry % layout.columns;
}
int last_entry(const list_layout& layout) {
    return layout.count - 1;
}
int page_entries(const list_layout& layout) {
    return layout.page_rows * layout.columns;
}
int last_top_row(const list_layout& layout) {
    return std::max(0, layout.grid_rows - layout.page_rows);
}

// Scrolls as little as needed to keep the bar's row on the page.
void keep_bar_visible(const list_layout& layout, list_view& view) {
    const int bar_row = row_of(layout, view.current);
    if (bar_row < view.top_row) view.top_row = bar_row;
    if (bar_row >= view.top_row + layout.page_rows) view.top_row = bar_row - layout.page_rows + 1;
}

void move_up(const list_layout& layout, list_view& view) {
    if (view.current - layout.columns >= 0) view.current -= layout.columns;
}

// Down from a column the last, partly filled row does not reach lands on the last entry.
void move_down(const list_layout& layout, list_view& view) {
    if (view.current + layout.columns <= last_entry(layout)) {
        view.current += layout.columns;
    } else if (row_of(layout, last_entry(layout)) > row_of(layout, view.current)) {
        view.current = last_entry(layout);
    }
}

void move_left(const list_layout&, list_view& view) {
    view.current = std::max(view.current - 1, 0);
}

void move_right(const list_layout& layout, list_view& view) {
    view.current = std::min(view.current + 1, last_entry(layout));
}

void move_home(const list_layout&, list_view& view) {
    view.current = 0;
}

void move_end(const list_layout& layout, list_view& view) {
    view.current = last_entry(layout);
}

// A page moves the bar and the shown rows by as many rows as the interior holds.
void move_page_up(const list_layout& layout, list_view& view) {
    view.current = std::max(view.current - page_entries(layout), 0);
    view.top_row = std::max(view.top_row - layout.page_rows, 0);
}

void move_page_down(const list_layout& layout, list_view& view) {
    view.current = std::min(view.current + page_entries(layout), last_entry(layout));
    view.top_row = std::min(view.top_row + layout.page_rows, last_top_row(layout));
}

struct movement_key {
    key_code key;
    void (*move)(const list_layout&, list_view&);
};

constexpr movement_key movement_keys[] = {
    {keys::up, move_up},           {keys::down, move_down},           {keys::left, move_left},
    {keys::right, move_right},     {keys::home, move_home},           {keys::end, move_end},
    {keys::page_up, move_page_up}, {keys::page_down, move_page_down},
};

char fold_case(char ch) {
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}

bool is_jump_character(std::uint8_t ch) {
    return ch >= 0x20 && ch != 0x7F;
}

// The next entry after the current one (wrapping) whose first character is `ch` ignoring
// case; the current entry itself is tried last.
std::optional<int> letter_jump(const char* const* strings, const list_layout& layout, int current,
                               char ch) {
    for (int step = 1; step <= layout.count; ++step) {
        const int entry = (current + step) % layout.count;
        if (fold_case(strings[entry][0]) == fold_case(ch)) return entry;
    }
    return std::nullopt;
}

std::string entry_cell(const char* text, int width) {
    std::string cell(text, std::min<std::size_t>(std::strlen(text), std::size_t(width)));
    cell.resize(std::size_t(width), ' ');
    return cell;
}

void draw_list(const char* const* strings, const list_layout& layout, const list_view& view,
               attribute text_attr, attribute bar_attr) {
    for (int page_row = 0; page_row < layout.page_rows; ++page_row) {
        std::string line(std::size_t(layout.page_cols), ' ');
        for (int column = 0; column < layout.columns; ++column) {
            const int entry = (view.top_row + page_row) * layout.columns + column;
            if (entry >= layout.count) break;
            line.replace(std::size_t(column * (layout.cell_width + column_gap)),
                         std::size_t(layout.cell_width),
                         entry_cell(strings[entry], layout.cell_width));
        }
        window_print(page_row, 0, text_attr, line.c_str());
    }
    const int bar_row = row_of(layout, view.current) - view.top_row;
    const int bar_col = column_of(layout, view.current) * (layout.cell_width + column_gap);
    window_print(bar_row, bar_col, bar_attr,
                 entry_cell(strings[view.current], layout.cell_width).c_str());
    window_cursor(bar_row, bar_col);
}

// The entry drawn at a screen cell of the active window, if any (the gaps between columns
// belong to no entry).
std::optional<int> entry_at(const list_layout& layout, const list_view& view, cell_position cell) {
    const window_geometry geometry = active_window_geometry();
    const int row = cell.row - geometry.inner_top;
    const int col = cell.col - geometry.inner_left;
    if (row < 0 || row >= layout.page_rows || col < 0 || col >= layout.page_cols) {
        return std::nullopt;
    }
    const int column = col / (layout.cell_width + column_gap);
    if (column >= layout.columns || col % (layout.cell_width + column_gap) >= layout.cell_width) {
        return std::nullopt;
    }
    const int entry = (view.top_row + row) * layout.columns + column;
    if (entry >= layout.count) return std::nullopt;
    return entry;
}

// A key handler run inside the key wait may have raised another window or closed the list's
// own: the list goes on in its window, brought back to the top, or ends when it is gone
// (never closing another window in its place).
bool list_window_on_top(window_handle handle) {
    if (detail::find_window(handle) == nullptr) return false;
    if (active_window() != handle) activate_window(handle);
    return true;
}

// False (status 3) when the list's window is gone.
bool list_window_kept(window_handle handle) {
    if (list_window_on_top(handle)) return true;
    set_kit_status(status_no_such_window);
    return false;
}

void close_list_window(window_handle handle) {
    if (list_window_on_top(handle)) close_window();
}

int list_length(const char* const* strings, int& longest) {
    int count = 0;
    longest = 0;
    if (strings == nullptr) return 0;
    for (; strings[count] != nullptr; ++count) {
        longest = std::max(longest, int(std::strlen(strings[count])));
    }
    return count;
}

}  // namespace

int pick_list(const pick_list_spec& list) {
    const auto& [window, bar_attr, strings, first, open] = list;
    int longest = 0;
    const int count = list_length(strings, longest);
    if (count == 0) {
        set_kit_status(status_menu_nothing_selectable);
        return -1;
    }
    const int inset = interior_inset(window.border);
    const bool fitted_width = window.right == -1;
    window_spec shown = window;
    if (fitted_width) shown.right = window.left + std::max(longest, 1) + 2 * inset - 1;
    const int page_rows = shown.bottom - shown.top + 1 - 2 * inset;
    const int page_cols = shown.right - shown.left + 1 - 2 * inset;
    // A window made to fit the longest string can still be too wide for the screen.
    if (longest > page_cols || page_rows < 1 || page_cols < 1 ||
        (fitted_width && shown.right >= screen_cols)) {
        set_kit_status(status_text_too_long);
        return -1;
    }
    const window_handle handle = open_window(shown);
    if (handle == 0) return -1;
    if (open) open();
    if (!list_window_kept(handle)) return -1;

    const list_layout layout = make_layout(count, longest, page_rows, page_cols);
    list_view view;
    view.current = std::clamp(first, 0, last_entry(layout));
    view.top_row = std::min(row_of(layout, view.current), last_top_row(layout));

    for (;;) {
        draw_list(strings, layout, view, window.text_attr, bar_attr);
        const key_code key = get_key();
        if (!list_window_kept(handle)) return -1;
        if (key == keys::enter) {
            if (const std::optional<cell_position> click = last_key_click()) {
                const std::optional<int> clicked = entry_at(layout, view, *click);
                if (!clicked) continue;
                view.current = *clicked;
            }
            close_list_window(handle);
            set_kit_status(status_ok);
            return view.current;
        }
        if (key == keys::escape && escape_enabled()) {
            close_list_window(handle);
            set_kit_status(status_escape);
            return -1;
        }
        const movement_key* movement =
            std::find_if(std::begin(movement_keys), std::end(movement_keys),
                         [key](const movement_key& entry) { return entry.key == key; });
        if (movement != std::end(movement_keys)) {
            movement->move(layout, view);
        } else if (is_jump_character(key_char(key))) {
            view.current = letter_jump(strings, layout, view.current, char(key_char(key)))
                               .value_or(view.current);
        }
        keep_bar_visible(layout, view);
    }
}

}  // namespace kit
