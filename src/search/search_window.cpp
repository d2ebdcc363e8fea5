/*
 * Copies the active window's interior off the screen and later prints such a copy into the search
 * window, which must therefore be the active one when the cells are taken. The copy holds one
 * entry for every interior position, row by row, and restoring relies on that to find where a row
 * starts.
 */
#include "search/search_window.h"

#include <string>

#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/main_screen_state.h"

namespace search {

namespace {

// What a cell off the screen (a window moved partly out of it) is taken to hold.
constexpr platform::screen_cell blank_cell{' ', kit::palette::search_window};

bool on_screen(int row, int col) {
    return row >= 0 && row < kit::screen_rows && col >= 0 && col < kit::screen_cols;
}

}  // namespace

search_window_cells take_search_window_cells() {
    const kit::window_geometry window = kit::active_window_geometry();
    search_window_cells saved{window.rows, window.cols, {}};
    saved.cells.reserve(std::size_t(window.rows * window.cols));
    for (int row = 0; row < window.rows; ++row) {
        for (int col = 0; col < window.cols; ++col) {
            const int screen_row = window.inner_top + row;
            const int screen_col = window.inner_left + col;
            // Skipping a cell off the screen instead would shift every cell after it.
            saved.cells.push_back(on_screen(screen_row, screen_col)
                                      ? kit::screen_cell_at(screen_row, screen_col)
                                      : blank_cell);
        }
    }
    return saved;
}

void restore_search_window_cells(const search_window_cells& saved) {
    const kit::window_handle window = ui::main_screen().search_window;
    // One print per run of cells that share an attribute.
    for (int row = 0; row < saved.rows; ++row) {
        const platform::screen_cell* cells = &saved.cells[std::size_t(row * saved.cols)];
        int col = 0;
        while (col < saved.cols) {
            const int start = col;
            std::string text;
            // Attributes A A B give two prints: two characters at column 0, then one at column 2.
            for (; col < saved.cols && cells[col].attr == cells[start].attr; ++col) {
                // A NUL would end the C string early and lose the rest of the run.
                text.push_back(cells[col].ch == 0 ? ' ' : char(cells[col].ch));
            }
            kit::window_print_to(window, row, start, cells[start].attr, text.c_str());
        }
    }
}

}  // namespace search
