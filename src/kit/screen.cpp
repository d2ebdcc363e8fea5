/*
 * Keeps the text screen as a background grid with a list of windows stacked on it, and turns the
 * two into one frame for the platform. Drawing calls change only stored cells and mark the screen
 * as changed. Nothing reaches the display until present_screen composes a frame, and it does so
 * only when that mark is set. Reads go through the same layering, so they return what is visible,
 * shadows included, while writes go to the topmost window covering the cell, or to the background.
 */
#include "kit/screen.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kit/detail/kit_state.h"
#include "kit/palette.h"

namespace kit {

namespace detail {

// Cells are indexed as row * screen_cols + col, so a column of -1 would land on the last cell of
// the row above; both coordinates have to be tested before indexing.
bool on_screen(int row, int col) {
    return row >= 0 && row < screen_rows && col >= 0 && col < screen_cols;
}

namespace {

bool covers(const window_record& w, int row, int col) {
    return row >= w.top && row <= w.bottom && col >= w.left && col <= w.right;
}

// The cells a window's shadow darkens: two columns right of it from its second row to one row
// below its bottom, and the row below it from its third column to two columns past its right.
bool in_shadow(const window_record& w, int row, int col) {
    // For a window on rows 5 to 8 and columns 10 to 20, this band is columns 21 and 22 on rows 6
    // to 9, and the bottom band is row 9, columns 12 to 22. The bands share the corner.
    bool right_band =
        (col == w.right + 1 || col == w.right + 2) && row >= w.top + 1 && row <= w.bottom + 1;
    bool bottom_band = row == w.bottom + 1 && col >= w.left + 2 && col <= w.right + 2;
    return right_band || bottom_band;
}

screen_cell compose_cell(int row, int col) {
    kit_state& st = state();
    screen_cell c = st.background[row * screen_cols + col];
    for (window_record& w : st.windows) {
        if (covers(w, row, col)) {
            // Later windows lie on top: a covering window replaces the whole cell, including any
            // shadow cast on it so far, and a still later one may darken it again.
            c = w.cell(row - w.top, col - w.left);
        } else if (w.has_shadow && in_shadow(w, row, col)) {
            // A shadow changes colours only; the character and its blink bit show through.
            c.attr =
                attribute((w.shadow_attr & palette::colour_bits) | (c.attr & palette::blink_bit));
        }
    }
    return c;
}

void compose(platform::screen_frame& frame) {
    kit_state& st = state();
    for (int i = 0; i < screen_rows * screen_cols; ++i)
        frame.cells[i] = st.background[i];
    for (window_record& w : st.windows) {
        if (w.has_shadow) {
            for (int row = w.top + 1; row <= w.bottom + 1; ++row) {
                for (int col = w.left + 2; col <= w.right + 2; ++col) {
                    // The loops span a box that also takes in the window's own cells and cells off
                    // the screen, so both tests are needed.
                    if (!on_screen(row, col) || !in_shadow(w, row, col)) continue;
                    screen_cell& c = frame.at(row, col);
                    c.attr = attribute((w.shadow_attr & palette::colour_bits) |
                                       (c.attr & palette::blink_bit));
                }
            }
        }
        for (int row = 0; row < w.height(); ++row) {
            for (int col = 0; col < w.width(); ++col) {
                if (on_screen(w.top + row, w.left + col))
                    frame.at(w.top + row, w.left + col) = w.cell(row, col);
            }
        }
    }
    frame.cursor_row = st.cursor_row;
    frame.cursor_col = st.cursor_col;
    // The stored cursor position may lie off the screen; the frame then reports it as invisible.
    frame.cursor_visible = !st.cursor_hidden && on_screen(st.cursor_row, st.cursor_col);
    frame.cursor_block = st.cursor_block;
}

}  // namespace

// The flag is cleared once a frame is presented, while the counter only goes up, so two readings
// of it show whether anything was touched in between.
void screen_touched() {
    kit_state& st = state();
    st.screen_changed = true;
    ++st.screen_changes;
}

void put_screen_cell(int row, int col, std::uint8_t ch, std::optional<attribute> attr) {
    if (!on_screen(row, col)) return;
    kit_state& st = state();
    screen_cell* target = &st.background[row * screen_cols + col];
    for (auto w = st.windows.rbegin(); w != st.windows.rend(); ++w) {
        if (covers(*w, row, col)) {
            target = &w->cell(row - w->top, col - w->left);
            break;
        }
    }
    // Without an attribute, the cell keeps the one stored in its layer, not the shadowed one seen
    // on the screen.
    screen_cell next{ch, attr ? *attr : target->attr};
    // Rewriting an identical cell does not count as a change, so it causes no new frame.
    if (!(next == *target)) {
        *target = next;
        screen_touched();
    }
}

}  // namespace detail

namespace {

// The hook may be replaced while it runs: it runs from a copy.
void catch_up() {
    if (!detail::state().catch_up) return;
    const action hook = detail::state().catch_up;
    hook();
}

}  // namespace

// Marking the screen first forces a frame out even if nothing was drawn.
void video_start() {
    detail::screen_touched();
    present_screen();
}

void hide_cursor() {
    detail::state().cursor_hidden = true;
    detail::screen_touched();
}

void show_cursor() {
    detail::state().cursor_hidden = false;
    detail::screen_touched();
}

void set_block_cursor(bool block) {
    detail::state().cursor_block = block;
    detail::screen_touched();
}

// Only the part of the rectangle that lies on the screen is filled, so that the loops never
// run past it whatever the corners.
cursor_shown::cursor_shown() : was_hidden_(detail::state().cursor_hidden) {
    // The earlier state is already saved by the initialiser, so the destructor can restore it;
    // nested objects unwind correctly in reverse order.
    detail::state().cursor_hidden = false;
    detail::screen_touched();
}

cursor_shown::~cursor_shown() {
    detail::state().cursor_hidden = was_hidden_;
    detail::screen_touched();
}

void screen_fill(const rectangle& area, std::uint8_t ch, attribute attr) {
    const int top = std::max(area.top, 0), left = std::max(area.left, 0);
    const int bottom = std::min(area.bottom, screen_rows - 1);
    const int right = std::min(area.right, screen_cols - 1);
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col)
            detail::put_screen_cell(row, col, ch, attr);
    }
    set_kit_status(status_ok);
}

void screen_print(int row, int col, attribute attr, const char* text) {
    // Text is cut at the right edge, not wrapped. From column -3, "abcdef" shows "def" at column
    // 0, as the off-screen characters are skipped but still advance the column.
    for (const char* p = text; *p && col < screen_cols; ++p, ++col)
        detail::put_screen_cell(row, col, std::uint8_t(*p), attr);
    set_kit_status(status_ok);
}

// Painting stops at the last cell of the screen; with the cursor off the screen nothing is
// painted.
void paint_cells(attribute attr, int count) {
    detail::kit_state& st = detail::state();
    if (!detail::on_screen(st.cursor_row, st.cursor_col)) {
        count = 0;
    } else {
        // With the cursor on the third cell from the end of the last row, 3 cells are left, so a
        // count of 10 becomes 3.
        int cells_left = screen_rows * screen_cols - (st.cursor_row * screen_cols + st.cursor_col);
        count = std::min(count, cells_left);
    }
    for (int i = 0; i < count; ++i) {
        screen_cell under = screen_cell_at(st.cursor_row, st.cursor_col);
        detail::put_screen_cell(st.cursor_row, st.cursor_col, under.ch, attr);
        // The cursor moves along with the painting and wraps to the next row; after the last cell
        // it stays on the bottom row, at column 0.
        if (++st.cursor_col >= screen_cols) {
            st.cursor_col = 0;
            if (st.cursor_row < screen_rows - 1) ++st.cursor_row;
        }
    }
    detail::screen_touched();
    set_kit_status(status_ok);
}

screen_cell screen_cell_at(int row, int col) {
    if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) return {};
    catch_up();
    return detail::compose_cell(row, col);
}

int screen_cursor_row() {
    return detail::state().cursor_row;
}
int screen_cursor_col() {
    return detail::state().cursor_col;
}

void set_screen_cursor(int row, int col) {
    detail::kit_state& st = detail::state();
    st.cursor_row = row;
    st.cursor_col = col;
    detail::screen_touched();
}

void present_screen() {
    detail::kit_state& st = detail::state();
    // The hook runs before the flag is tested, so anything it draws is part of this frame.
    catch_up();
    if (!st.screen_changed) return;
    platform::screen_frame frame;
    detail::compose(frame);
    st.services.screen->present(frame);
    st.screen_changed = false;
    st.last_present_ms = st.services.time->monotonic_ms();
}

// Returns the previous hook, so that a caller can put it back later.
action set_screen_catch_up(action hook) {
    return std::exchange(detail::state().catch_up, std::move(hook));
}

std::uint64_t screen_change_count() {
    return detail::state().screen_changes;
}

}  // namespace kit
