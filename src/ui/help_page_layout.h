#pragma once
// A help page laid out on the help window's interior: each text line starts a row and wraps
// at the right border; rows past the bottom are left out, so that the page never scrolls and
// every cross-reference stays on the cells that show it.
#include <string>
#include <vector>

#include "ui/help_file.h"

namespace ui {

struct help_reference {
    int row = 0, col = 0;  // its first cell
    int length = 0;        // cells shown, wrapping on into the next rows
    std::string text;      // the section name it leads to
};

struct help_screen_page {
    std::vector<std::string> rows;           // at most the interior's width each
    std::vector<help_reference> references;  // in reading order
};

help_screen_page lay_out_help_page(const help_page_lines& lines, int columns, int rows);

}  // namespace ui
