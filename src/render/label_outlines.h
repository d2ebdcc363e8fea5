#pragma once
// Where the labels of the stock fall on a page, from the label layout of the printer settings,
// so that their outlines can be drawn over what was printed.
#include <string>
#include <vector>

#include "render/page_model.h"

namespace render {

// The label stock as the print formatter lays labels out, in character cells.
struct label_layout {
    int width = 40;  // columns of one label
    int depth = 6;   // printed lines of one label
    int labels_per_line = 1;
    int spaces_between = 0;  // blank columns after each label
    int lines_between = 0;   // blank lines after each row of labels
};

// A rectangle of character cells; it may reach beyond the page, whose edges cut it.
struct cell_box {
    int line = 0;
    int column = 0;
    int lines = 0;
    int columns = 0;
    bool operator==(const cell_box&) const = default;
};

// Why the layout cannot be drawn, or empty when it can.
std::string label_layout_fault(const label_layout& layout);

// The outline of every label that reaches into the page, row by row, left to right. A row
// takes the label depth but at least six lines (the formatter always ends six), then the lines
// between; rows start at the top of the stock.
std::vector<cell_box> label_outlines(const label_layout& layout, const page_format& format,
                                     int stock_line);

}  // namespace render
