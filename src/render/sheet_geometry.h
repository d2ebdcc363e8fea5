#pragma once
// The sheet a page is drawn on and where the printed area sits on it, in points (1/72 inch).
#include <optional>
#include <string_view>

#include "render/page_model.h"

namespace render {

constexpr double points_per_inch = 72;

// A sheet of paper, in points.
struct paper_size {
    double width = 612;
    double height = 792;
};

constexpr paper_size letter_paper{612, 792};
constexpr paper_size a4_paper{595.276, 841.89};

// "letter" or "a4".
std::optional<paper_size> paper_size_named(std::string_view name);

struct sheet_geometry {
    double width = 0;  // of the sheet
    double height = 0;
    double left = 0;  // of the printed area's first column
    double top = 0;   // of its first line
    double column_width = 0;
    double line_height = 0;
};

// The paper, made larger where the printed area would not fit on it, with the printed area
// in its middle.
sheet_geometry sheet_for(const paper_size& paper, const page_format& format);

}  // namespace render
