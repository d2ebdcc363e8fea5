/*
 * Works out where the labels of the stock lie on one page: after a check of the layout, the stock
 * is walked down by rows and across by labels, giving boxes counted from the page's first line.
 */
#include "render/label_outlines.h"

#include <algorithm>

namespace render {

namespace {

// The formatter ends at least this many lines for every row of labels.
constexpr int least_row_lines = 6;

int row_lines(const label_layout& layout) {
    return std::max(layout.depth, least_row_lines);
}

}  // namespace

std::string label_layout_fault(const label_layout& layout) {
    if (layout.width < 1 || layout.depth < 1 || layout.labels_per_line < 1 ||
        layout.spaces_between < 0 || layout.lines_between < 0) {
        return "the label layout (width " + std::to_string(layout.width) + ", depth " +
               std::to_string(layout.depth) + ", " + std::to_string(layout.labels_per_line) +
               " per line, " + std::to_string(layout.spaces_between) + " spaces and " +
               std::to_string(layout.lines_between) + " lines between) cannot be drawn";
    }
    return {};
}

std::vector<cell_box> label_outlines(const label_layout& layout, const page_format& format,
                                     int stock_line) {
    std::vector<cell_box> boxes;
    // Refusing a bad layout here also keeps the pitch at 6 or more, which the remainder and the
    // loop below rely on.
    if (!label_layout_fault(layout).empty()) return boxes;
    const int height = row_lines(layout);
    const int pitch = height + layout.lines_between;
    const int column_pitch = layout.width + layout.spaces_between;
    const int page_end = stock_line + format.page_lines;
    for (int row_top = stock_line - stock_line % pitch; row_top < page_end; row_top += pitch) {
        if (row_top + height <= stock_line) continue;
        for (int label = 0; label < layout.labels_per_line; ++label) {
            const int column = label * column_pitch;
            if (column >= format.columns) break;
            boxes.push_back({row_top - stock_line, column, height, layout.width});
        }
    }
    return boxes;
}

}  // namespace render
