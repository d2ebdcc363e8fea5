/*
 * Keeps a stack of windows in the shared kit state, the last one being the active window, and
 * carries out the drawing, cursor and stacking calls on it. Each window holds its own image of
 * cells, so output reaches that image even while another window covers it. Print, fill and cursor
 * coordinates count from the first interior cell; the inset turns them into image cells, and
 * adding the window's corner gives screen positions. Outcomes are reported through the kit status,
 * and calls that change what is seen mark the screen as touched.
 */
#include "kit/window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kit/console.h"
#include "kit/detail/kit_state.h"
#include "kit/screen.h"

namespace kit {

namespace detail {

// The pointer leads into the stack itself, so do not keep it across a call that opens, closes or
// reorders windows.
window_record* find_window(window_handle handle) {
    for (window_record& w : state().windows) {
        if (w.handle == handle) return &w;
    }
    return nullptr;
}

window_record* top_window() {
    kit_state& st = state();
    return st.windows.empty() ? nullptr : &st.windows.back();
}

}  // namespace detail

namespace {

using detail::window_record;

// Corner and line characters of each border type: top-left, top, top-right, side,
// bottom-left, bottom, bottom-right (left and right sides use the same character).
struct border_glyphs {
    std::uint8_t top_left, top, top_right, left, right, bottom_left, bottom, bottom_right;
};

// The rows follow the values of border_type, because draw_border uses the type as the index.
// border_none has no row, so it must be turned away before the lookup.
constexpr border_glyphs border_table[] = {
    {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9},  // single line
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},  // double line
    {0xD6, 0xC4, 0xB7, 0xBA, 0xBA, 0xD3, 0xC4, 0xBD},  // single horizontal, double vertical
    {0xD5, 0xCD, 0xB8, 0xB3, 0xB3, 0xD4, 0xCD, 0xBE},  // double horizontal, single vertical
    {0xDC, 0xDC, 0xDC, 0xDD, 0xDE, 0xDF, 0xDF, 0xDF},  // half blocks
};

void draw_border(window_record& w) {
    if (w.border == border_none) return;
    const border_glyphs& g = border_table[w.border];
    int last_row = w.height() - 1, last_col = w.width() - 1;
    // These are image coordinates: 0, 0 is the window's outer corner, not its first interior cell.
    auto put = [&](int row, int col, std::uint8_t ch) { w.cell(row, col) = {ch, w.border_attr}; };
    // The edges leave out the corners, which are set last. In a window of two rows and two columns
    // neither loop runs and the corners are the whole frame.
    for (int col = 1; col < last_col; ++col) {
        put(0, col, g.top);
        put(last_row, col, g.bottom);
    }
    for (int row = 1; row < last_row; ++row) {
        put(row, 0, g.left);
        put(row, last_col, g.right);
    }
    put(0, 0, g.top_left);
    put(0, last_col, g.top_right);
    put(last_row, 0, g.bottom_left);
    put(last_row, last_col, g.bottom_right);
}

// The inset is taken off both sides, so these sizes leave out the border.
int interior_rows(const window_record& w) {
    return w.height() - 2 * w.inset();
}
int interior_cols(const window_record& w) {
    return w.width() - 2 * w.inset();
}

bool inside(const window_record& w, int row, int col) {
    return row >= 0 && col >= 0 && row < interior_rows(w) && col < interior_cols(w);
}

platform::screen_cell& interior_cell(window_record& w, int row, int col) {
    return w.cell(row + w.inset(), col + w.inset());
}

// The screen cursor follows the active window's cursor.
void sync_screen_cursor() {
    // With no window open the screen cursor stays where it was.
    window_record* w = detail::top_window();
    if (!w) return;
    set_screen_cursor(w->top + w->inset() + w->cursor_row, w->left + w->inset() + w->cursor_col);
}

// On success the status is left alone, so the caller has to report its own outcome.
window_record* active_or_fail() {
    window_record* w = detail::top_window();
    if (!w) set_kit_status(status_no_active_window);
    return w;
}

// Writes text into a window's interior row, cut at the right edge (status 8 when cut). The
// screen counts as changed only when a cell did: the idle work rewrites the same clock and
// counters on every pass of a key wait, and an unchanged screen is not sent again.
void print_into(window_record& w, int row, int col, attribute attr, const char* text) {
    // Only the starting cell has to be inside; text running past the right edge is cut in the loop
    // instead of refused.
    if (!inside(w, row, col)) {
        set_kit_status(status_outside_window);
        return;
    }
    int cols = interior_cols(w);
    set_kit_status(status_ok);
    // Bytes are stored as they are, so a line feed here fills a cell and does not start a new row.
    // The window's cursor does not move either.
    for (const char* p = text; *p; ++p, ++col) {
        // With 10 columns, "abcd" at column 7 fills columns 7 to 9 and stops before the d.
        if (col >= cols) {
            set_kit_status(status_text_too_long);
            break;
        }
        platform::screen_cell& cell = interior_cell(w, row, col);
        const platform::screen_cell next{std::uint8_t(*p), attr};
        if (cell == next) continue;
        cell = next;
        detail::screen_touched();
    }
}

// Rows are copied from the top down, so each is read before it is overwritten. The freed bottom
// row takes the attribute the window was opened with, not one set later by window_attr. There must
// be at least one row.
void scroll_up(window_record& w) {
    int rows = interior_rows(w), cols = interior_cols(w);
    for (int row = 1; row < rows; ++row) {
        for (int col = 0; col < cols; ++col)
            interior_cell(w, row - 1, col) = interior_cell(w, row, col);
    }
    for (int col = 0; col < cols; ++col)
        interior_cell(w, rows - 1, col) = {' ', w.open_attr};
}

void new_line(window_record& w) {
    w.cursor_col = 0;
    // Past the last row the cursor stays on it and the contents move up instead.
    if (++w.cursor_row >= interior_rows(w)) {
        w.cursor_row = interior_rows(w) - 1;
        scroll_up(w);
    }
}

// Cursor output of one character with the control characters of window_printf.
void put_char(window_record& w, char ch) {
    int cols = interior_cols(w);
    // Without interior cells there is nowhere to write, and scroll_up would reach for row -1.
    if (cols <= 0 || interior_rows(w) <= 0) return;
    switch (ch) {
        case 7:
            beep();
            return;
        case 8:
            // Backspace only moves the cursor: the character stays until overwritten, and column 0
            // is never left for the row above.
            if (w.cursor_col > 0) --w.cursor_col;
            return;
        case 9: {
            // A width of 0 would divide by zero below, so anything under 1 counts as 1.
            int width = std::max(1, detail::state().tab_width);
            // Goes to the next stop even from a stop: with width 8, column 3 gives 8 and column 8
            // gives 16. The cells passed over keep their contents.
            w.cursor_col = (w.cursor_col / width + 1) * width;
            if (w.cursor_col >= cols) new_line(w);
            return;
        }
        case 10:
            new_line(w);
            return;
        case 13:
            w.cursor_col = 0;
            return;
        default:
            interior_cell(w, w.cursor_row, w.cursor_col) = {std::uint8_t(ch), w.text_attr};
            // Wraps as soon as the last column is filled, which keeps the cursor on a real cell.
            // With 10 columns, ten characters and then a line feed move down two rows.
            if (++w.cursor_col >= cols) new_line(w);
    }
}

// The category of the latest help push still in effect that was made while `window` was
// active becomes current again.
void restore_pushed_help(window_handle window) {
    detail::kit_state& st = detail::state();
    // Searches from the newest push back. The entry stays in the list, and with no match the
    // current category is unchanged.
    for (auto push = st.help_pushes.rbegin(); push != st.help_pushes.rend(); ++push) {
        if (push->window == window) {
            st.help_current = push->category;
            return;
        }
    }
}

}  // namespace

// All checks come before the state is touched, so a refused window uses up no handle and leaves
// the stack as it was.
window_handle open_window(const window_spec& window) {
    const auto [top, left, bottom, right, border, border_attr, text_attr] = window;
    if (border < border_single || border > border_none) {
        set_kit_status(status_bad_border);
        return 0;
    }
    // The corners are inclusive, so top 3 and bottom 3 make one row: enough without a border, but
    // too few for a frame, which needs two.
    int least = border == border_none ? 1 : 2;
    if (bottom - top + 1 < least || right - left + 1 < least || top < 0 || left < 0 ||
        bottom >= screen_rows || right >= screen_cols) {
        set_kit_status(status_outside_window);
        return 0;
    }
    detail::kit_state& st = detail::state();
    window_record w;
    w.handle = st.next_handle++;
    w.top = top, w.left = left, w.bottom = bottom, w.right = right;
    w.border = border;
    w.border_attr = border_attr;
    w.open_attr = w.text_attr = text_attr;
    // The image must have its full size before draw_border writes into it.
    w.image.assign(std::size_t(w.width() * w.height()), {' ', text_attr});
    draw_border(w);
    // The window has to be on the stack before the cursor is synced, as that looks up the top
    // window. The local record is moved from here, hence the handle is read from the stack below.
    st.windows.push_back(std::move(w));
    sync_screen_cursor();
    detail::screen_touched();
    set_kit_status(status_ok);
    return st.windows.back().handle;
}

void close_window() {
    detail::kit_state& st = detail::state();
    if (st.windows.empty()) {
        set_kit_status(status_no_active_window);
        return;
    }
    st.windows.pop_back();
    // The window beneath becomes active, so its help category and cursor take over. After the last
    // window closes, both stay as they were.
    if (window_record* below = detail::top_window()) {
        restore_pushed_help(below->handle);
        sync_screen_cursor();
    }
    detail::screen_touched();
    set_kit_status(status_ok);
}

void activate_window(window_handle handle) {
    detail::kit_state& st = detail::state();
    auto it = std::find_if(st.windows.begin(), st.windows.end(),
                           [&](const window_record& w) { return w.handle == handle; });
    if (it == st.windows.end()) {
        set_kit_status(status_no_such_window);
        return;
    }
    // Moves the window to the end and shifts those above it down one place in their old order:
    // activating B in A B C D gives A C D B.
    std::rotate(it, it + 1, st.windows.end());
    sync_screen_cursor();
    detail::screen_touched();
    set_kit_status(status_ok);
}

// Gives 0 when no window is open, without setting a status.
window_handle active_window() {
    window_record* w = detail::top_window();
    return w ? w->handle : 0;
}

// Returns the attribute given at opening, which window_attr does not change. The status is set
// only when there is no window.
attribute window_text_attr() {
    window_record* w = active_or_fail();
    return w ? w->open_attr : 0;
}

void window_title(const char* text, int position, attribute attr) {
    window_record* w = active_or_fail();
    if (!w) return;
    if (w->border == border_none) {
        set_kit_status(status_no_border);
        return;
    }
    int width = w->width();
    int length = int(std::strlen(text));
    // A centred title may use all columns between the corners. The others get one less, as a left
    // title starts at column 2: in a width of 20 that is 17 characters, in columns 2 to 18.
    int room = position == title_centre ? width - 2 : width - 3;
    set_kit_status(status_ok);
    if (room <= 0) return;
    if (length > room) {
        length = room;
        set_kit_status(status_text_too_long);
    }
    // In a width of 20, a title of 5 characters starts at column 2 on the left, 13 on the right
    // and 7 in the centre. Any other position value is centred.
    int start = position == title_left    ? 2
                : position == title_right ? width - 2 - length
                                          : std::max(1, (width - length) / 2);
    for (int i = 0; i < length; ++i)
        w->cell(0, start + i) = {std::uint8_t(text[i]), attr};
    detail::screen_touched();
}

// Records the shadow with the window and leaves the image alone, so it is not part of the window's
// own cells.
void window_shadow(attribute attr) {
    window_record* w = active_or_fail();
    if (!w) return;
    w->has_shadow = true;
    w->shadow_attr = attr;
    detail::screen_touched();
    set_kit_status(status_ok);
}

// Affects only later window_printf output. No cell changes, so the screen is not marked as
// touched.
void window_attr(attribute attr) {
    window_record* w = active_or_fail();
    if (!w) return;
    w->text_attr = attr;
    set_kit_status(status_ok);
}

// The attribute goes into the cells only; later printf text and scrolled-in rows keep using the
// window's own attributes.
void window_clear(attribute attr) {
    window_record* w = active_or_fail();
    if (!w) return;
    for (int row = 0; row < interior_rows(*w); ++row) {
        for (int col = 0; col < interior_cols(*w); ++col)
            interior_cell(*w, row, col) = {' ', attr};
    }
    w->cursor_row = w->cursor_col = 0;
    sync_screen_cursor();
    detail::screen_touched();
    set_kit_status(status_ok);
}

void window_cursor(int row, int col) {
    window_record* w = active_or_fail();
    if (!w) return;
    // A refused position leaves the cursor where it was, so put_char can rely on it being inside.
    if (!inside(*w, row, col)) {
        set_kit_status(status_outside_window);
        return;
    }
    w->cursor_row = row;
    w->cursor_col = col;
    sync_screen_cursor();
    set_kit_status(status_ok);
}

void window_print(int row, int col, attribute attr, const char* text) {
    if (window_record* w = active_or_fail()) print_into(*w, row, col, attr, text);
}

// Writes to a window anywhere in the stack without making it active.
void window_print_to(window_handle handle, int row, int col, attribute attr, const char* text) {
    window_record* w = detail::find_window(handle);
    if (!w) {
        set_kit_status(status_no_such_window);
        return;
    }
    print_into(*w, row, col, attr, text);
}

void window_printf(const char* format, ...) {
    window_record* w = active_or_fail();
    if (!w) return;
    va_list args;
    va_start(args, format);
    const std::string text = detail::format_text(format, args);
    va_end(args);
    // Characters move only the window's cursor; the screen cursor is set once, after the whole
    // text.
    for (char ch : text)
        put_char(*w, ch);
    sync_screen_cursor();
    detail::screen_touched();
    set_kit_status(status_ok);
}

void window_fill(const rectangle& area, std::uint8_t ch, attribute attr) {
    const auto [top, left, bottom, right] = area;
    window_record* w = active_or_fail();
    if (!w) return;
    // With both corners inside, the whole rectangle is. Their order needs its own test, since
    // swapped corners would pass the first two.
    if (!inside(*w, top, left) || !inside(*w, bottom, right) || bottom < top || right < left) {
        set_kit_status(status_outside_window);
        return;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col)
            interior_cell(*w, row, col) = {ch, attr};
    }
    detail::screen_touched();
    set_kit_status(status_ok);
}

void window_move(int direction) {
    window_record* w = active_or_fail();
    if (!w) return;
    // Both tables are indexed by move_direction, in the order down, up, left, right, so the range
    // check must come before their use.
    static constexpr int row_step[] = {1, -1, 0, 0};
    static constexpr int col_step[] = {0, 0, -1, 1};
    if (direction < move_down || direction > move_right) {
        set_kit_status(status_outside_window);
        return;
    }
    // Opposite corners move together, which keeps the size the image was made for. The image
    // itself needs no change, as its cells are relative to the window.
    w->top += row_step[direction], w->bottom += row_step[direction];
    w->left += col_step[direction], w->right += col_step[direction];
    sync_screen_cursor();
    detail::screen_touched();
    set_kit_status(status_ok);
}

window_geometry active_window_geometry() {
    window_record* w = detail::top_window();
    if (!w) return {};
    // The values must stay in the field order of window_geometry. Without a window every field is
    // 0.
    return {w->top,
            w->left,
            w->bottom,
            w->right,
            w->top + w->inset(),
            w->left + w->inset(),
            interior_rows(*w),
            interior_cols(*w)};
}

int window_cursor_row() {
    window_record* w = detail::top_window();
    return w ? w->cursor_row : 0;
}

int window_cursor_col() {
    window_record* w = detail::top_window();
    return w ? w->cursor_col : 0;
}

// The width is shared by all windows and takes effect at the next tab; put_char handles values
// below 1.
void set_tab_width(int width) {
    detail::state().tab_width = width;
}

}  // namespace kit
