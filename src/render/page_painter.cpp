#include "render/page_painter.h"

#include <array>
#include <string>

#include "platform/cp437.h"

namespace render {

namespace {

// Draft prints with fewer dots than letter quality: a visibly lighter grey.
constexpr double draft_grey = 0.35;
constexpr double letter_quality_grey = 0;
constexpr double cut_line_grey = 0.6;
constexpr double cut_line_width = 0.5;  // points
constexpr double cut_line_dash = 3;     // points

// Glyphs of one style, drawn in one go.
constexpr int style_kinds = 16;

int style_kind(const glyph_style& style) {
    return (style.bold ? 1 : 0) | (style.italic ? 2 : 0) | (style.double_width ? 4 : 0) |
           (style.letter_quality ? 8 : 0);
}

glyph_style style_of_kind(int kind) {
    return {(kind & 1) != 0, (kind & 2) != 0, (kind & 4) != 0, (kind & 8) != 0};
}

void paint_outlines(cairo_t* context, const printed_page& page, const page_look& look) {
    const sheet_geometry& sheet = look.sheet;
    cairo_save(context);
    cairo_rectangle(context, sheet.left, sheet.top, look.format.columns * sheet.column_width,
                    look.format.page_lines * sheet.line_height);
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

// Glyphs of one style with their text, so that a PDF reader copies and finds the characters
// the stream printed.
struct glyph_run {
    std::vector<cairo_glyph_t> glyphs;
    std::string text;
    std::vector<cairo_text_cluster_t> clusters;
};

void paint_glyphs(cairo_t* context, const printed_page& page, const page_look& look) {
    const sheet_geometry& sheet = look.sheet;
    std::array<glyph_run, style_kinds> runs;
    for (const printed_glyph& glyph : page.glyphs) {
        glyph_run& run = runs[style_kind(glyph.style)];
        run.glyphs.push_back(
            {look.fonts->glyph(glyph.style, glyph.code),
             sheet.left + glyph.column * sheet.column_width,
             sheet.top + glyph.line * sheet.line_height + look.fonts->base_line()});
        const std::string character = platform::cp437_to_utf8(glyph.code);
        run.text += character;
        run.clusters.push_back({int(character.size()), 1});
    }
    for (int kind = 0; kind < style_kinds; ++kind) {
        const glyph_run& run = runs[kind];
        if (run.glyphs.empty()) continue;
        const glyph_style style = style_of_kind(kind);
        const double grey = style.letter_quality ? letter_quality_grey : draft_grey;
        cairo_set_source_rgb(context, grey, grey, grey);
        cairo_set_scaled_font(context, look.fonts->font(style));
        cairo_show_text_glyphs(context, run.text.data(), int(run.text.size()), run.glyphs.data(),
                               int(run.glyphs.size()), run.clusters.data(),
                               int(run.clusters.size()), cairo_text_cluster_flags_t(0));
    }
}

}  // namespace

void paint_page(cairo_t* context, const printed_page& page, const page_look& look) {
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    if (look.cut_lines) paint_outlines(context, page, look);
    paint_glyphs(context, page, look);
}

}  // namespace render
