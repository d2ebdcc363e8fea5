#pragma once
// The search window's interior as the screen shows it, kept while a search form runs so that
// a form left with Esc can put back what the window showed before.
#include <vector>

#include "platform/terminal.h"

namespace search {

// The interior of the search window cell by cell, as the screen shows it.
struct search_window_cells {
    int rows = 0;
    int cols = 0;
    std::vector<platform::screen_cell> cells;  // row by row
};

// Takes the cells while the search window is the active window (and so on top).
search_window_cells take_search_window_cells();
// Puts the cells back into the search window.
void restore_search_window_cells(const search_window_cells& saved);

}  // namespace search
