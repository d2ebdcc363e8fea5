#include "render/label_cutter.h"

#include <algorithm>
#include <utility>

namespace render {

namespace {

// The formatter ends six lines for every row, also for labels less deep.
constexpr int formatter_row_lines = 6;

// Header lines of 1 add nothing: the page line count is 1 after a page break already.
int effective_header_lines(int header_lines) {
    return header_lines >= 2 ? header_lines : 0;
}

struct line_shape {
    int pitch;  // columns from one label's start to the next
    int span;   // columns of one label's text
};

line_shape shape_of(const label_layout& layout, bool double_width) {
    if (!double_width) return {layout.width + layout.spaces_between, layout.width};
    const int half = layout.width / 2;
    return {2 * (half + layout.spaces_between), 2 * half};
}

}  // namespace

std::string layout_description(const label_layout& layout) {
    auto plural = [](int count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    return plural(layout.labels_per_line, "label", "labels") + " of " +
           plural(layout.width, "column", "columns") + " across with " +
           plural(layout.spaces_between, "space", "spaces") + " after each, " +
           plural(layout.depth, "line", "lines") + " deep, " +
           plural(layout.lines_between, "line", "lines") + " between rows";
}

int row_columns(const label_layout& layout) {
    return layout.labels_per_line *
           std::max(shape_of(layout, false).pitch, shape_of(layout, true).pitch);
}

label_cutter::label_cutter(const label_layout& layout, int header_lines, label_sink sink)
    : layout_(layout),
      header_lines_(effective_header_lines(header_lines)),
      sink_(std::move(sink)),
      row_lines_(std::max(layout.depth, formatter_row_lines) + layout.lines_between),
      text_lines_(std::min(layout.depth, formatter_row_lines)),
      row_labels_(std::size_t(std::max(layout.labels_per_line, 0))) {}

long long label_cutter::first_logical_line(const printed_page& page) const {
    if (first_page_) {
        // The first job after start-up gets the header lines before its first label.
        const bool headed = header_lines_ > 0 && std::all_of(page.glyphs.begin(), page.glyphs.end(),
                                                             [&](const printed_glyph& g) {
                                                                 return g.line >= header_lines_;
                                                             });
        return headed ? -header_lines_ : 0;
    }
    // A page the paper reached by line feeds goes on from the last; after a form feed the
    // header lines come, then the line end that closes the last page's line.
    if (page.stock_line > 0) return end_line_ + 1;
    return end_line_ - header_lines_;
}

bool label_cutter::take(const printed_page& page) {
    const long long first = first_logical_line(page);
    const long long lowest = first_page_ ? 0 : end_line_;
    first_page_ = false;
    std::size_t at = 0;
    while (at < page.glyphs.size()) {
        // One printed line at a time: its labels are double width when any of its glyphs is.
        const int line = page.glyphs[at].line;
        std::size_t end = at;
        bool double_width = false;
        while (end < page.glyphs.size() && page.glyphs[end].line == line) {
            double_width = double_width || page.glyphs[end].style.double_width;
            ++end;
        }
        const long long logical = first + line;
        for (; at < end; ++at) {
            if (logical < lowest) {
                fault_ = "page " + std::to_string(page.number) + ", line " +
                         std::to_string(line + 1) + " has text among the header lines";
                return false;
            }
            if (!take_glyph(page, page.glyphs[at], logical, double_width)) return false;
        }
    }
    end_line_ = first + page.end_line;
    return true;
}

bool label_cutter::take_glyph(const printed_page& page, const printed_glyph& glyph, long long line,
                              bool double_width_line) {
    const long long row = line / row_lines_;
    const long long line_in_row = line % row_lines_;
    const line_shape shape = shape_of(layout_, double_width_line);
    const int label = glyph.column / shape.pitch;
    const int column = glyph.column % shape.pitch;
    auto misfit = [&](const std::string& why) {
        fault_ = "page " + std::to_string(page.number) + ", line " +
                 std::to_string(glyph.line + 1) + " has text at column " +
                 std::to_string(glyph.column + 1) + ", " + why +
                 " (the layout: " + layout_description(layout_) + ")";
        return false;
    };
    if (line_in_row >= text_lines_) return misfit("on a line the labels leave blank");
    if (label >= layout_.labels_per_line) return misfit("right of the last label");
    if (column >= shape.span) return misfit("between two labels");
    if (row != row_ && !hand_on_row()) return false;
    row_ = row;
    cut_label& into = row_labels_[std::size_t(label)];
    printed_glyph placed = glyph;
    placed.line = int(line_in_row);
    placed.column = column;
    into.glyphs.push_back(placed);
    return true;
}

bool label_cutter::hand_on_row() {
    for (std::size_t label = 0; label < row_labels_.size(); ++label) {
        cut_label& each = row_labels_[label];
        if (each.glyphs.empty()) continue;
        each.number = row_ * layout_.labels_per_line + static_cast<long long>(label);
        if (!sink_(std::move(each))) return false;
        each = cut_label{};
    }
    return true;
}

bool label_cutter::finish() {
    return hand_on_row();
}

}  // namespace render
