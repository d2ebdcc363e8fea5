/*
 * Looks up a paper by its exact lower-case name, and sizes and centres a page's printed area on
 * its paper.
 */
#include "render/sheet_geometry.h"

#include <algorithm>

namespace render {

namespace {

struct paper_record {
    std::string_view name;
    paper_size size;
};

constexpr paper_record papers[] = {
    {"letter", letter_paper},
    {"a4", a4_paper},
};

}  // namespace

std::optional<paper_size> paper_size_named(std::string_view name) {
    for (const paper_record& paper : papers) {
        if (paper.name == name) return paper.size;
    }
    return std::nullopt;
}

sheet_geometry sheet_for(const paper_size& paper, const page_format& format) {
    sheet_geometry sheet;
    sheet.column_width = points_per_inch / columns_per_inch;
    sheet.line_height = points_per_inch / lines_per_inch;
    const double area_width = format.columns * sheet.column_width;
    const double area_height = format.page_lines * sheet.line_height;
    // Each side grows on its own. On letter paper an area 500 wide gets a left margin of 56; one
    // 700 wide makes the sheet 700 and the margin 0, never negative.
    sheet.width = std::max(paper.width, area_width);
    sheet.height = std::max(paper.height, area_height);
    sheet.left = (sheet.width - area_width) / 2;
    sheet.top = (sheet.height - area_height) / 2;
    return sheet;
}

}  // namespace render
