/*
 * Paints one page in points, mapping line and column to the sheet by the geometry's origin and
 * cell size. The outlines are drawn inside a saved context, so their clip, dash and grey end
 * before the glyphs are painted over them.
 */
#include "render/page_painter.h"

#include "render/glyph_runs.h"

namespace render {

namespace {

constexpr double cut_line_grey = 0.6;
constexpr double cut_line_width = 0.5;  // points
constexpr double cut_line_dash = 3;     // points

void paint_outlines(cairo_t* context, const printed_page& page, const page_look& look) {
    const sheet_geometry& sheet = look.sheet;
    cairo_save(context);
    cairo_rectangle(context, sheet.left, sheet.top, look.format.columns * sheet.column_width,
                    look.format.page_lines * sheet.line_height);
    // Cuts off boxes that reach past the page, such as a row begun on the page before; it also
    // empties the path, so the page's own edge is not stroked.
    cairo_clip(context);
    cairo_set_source_rgb(context, cut_line_grey, cut_line_grey, cut_line_grey);
    cairo_set_line_width(context, cut_line_width);
    cairo_set_dash(context, &cut_line_dash, 1, 0);
    for (const cell_box& box : label_outlines(look.layout, look.format, page.stock_line)) {
        cairo_rectangle(context, sheet.left + box.column * sheet.column_width,
                        sheet.top + box.line * sheet.line_height, box.columns * sheet.column_width,
                        box.lines * sheet.line_height);
    }
    cairo_stroke(context);
    cairo_restore(context);
}

void paint_glyphs(cairo_t* context, const printed_page& page, const page_look& look) {
    const sheet_geometry& sheet = look.sheet;
    glyph_runs runs(*look.fonts);
    for (const printed_glyph& glyph : page.glyphs) {
        runs.add(glyph, sheet.left + glyph.column * sheet.column_width,
                 sheet.top + glyph.line * sheet.line_height + look.fonts->base_line());
    }
    runs.paint(context);
}

}  // namespace

void paint_page(cairo_t* context, const printed_page& page, const page_look& look) {
    // png_writer draws its pages on one surface, so without this fill the page before would show
    // through.
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    if (look.cut_lines) paint_outlines(context, page, look);
    paint_glyphs(context, page, look);
}

}  // namespace render
