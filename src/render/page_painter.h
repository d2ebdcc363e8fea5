#pragma once
// Draws one printed page on a cairo surface whose units are points.
#include <cairo.h>

#include <vector>

#include "render/glyph_fonts.h"
#include "render/label_outlines.h"
#include "render/page_model.h"
#include "render/sheet_geometry.h"

namespace render {

struct page_look {
    sheet_geometry sheet;
    page_format format;
    const glyph_fonts* fonts = nullptr;
    bool cut_lines = false;
    label_layout layout;  // read only with cut_lines
};

// Paints the sheet white, then the label outlines (when asked for), then the glyphs.
void paint_page(cairo_t* context, const printed_page& page, const page_look& look);

}  // namespace render
