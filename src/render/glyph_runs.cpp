/*
 * Sorts glyphs into 16 runs, one for each combination of four style flags, so that painting sets
 * colour and font once per run. Each run keeps its glyphs, UTF-8 text and clusters in step, as
 * cairo needs all three to tie drawn glyphs to characters. Painting leaves the runs as they are.
 */
#include "render/glyph_runs.h"

#include "platform/cp437.h"

namespace render {

namespace {

// Draft prints with fewer dots than letter quality: a visibly lighter grey.
constexpr double draft_grey = 0.35;
constexpr double letter_quality_grey = 0;

// One bit per flag: double width in letter quality is 4 + 8 = 12, and the highest value, 15, still
// fits the array. style_of_kind must undo exactly these bits.
int style_kind(const glyph_style& style) {
    return (style.bold ? 1 : 0) | (style.italic ? 2 : 0) | (style.double_width ? 4 : 0) |
           (style.letter_quality ? 8 : 0);
}

glyph_style style_of_kind(int kind) {
    return {(kind & 1) != 0, (kind & 2) != 0, (kind & 4) != 0, (kind & 8) != 0};
}

}  // namespace

void glyph_runs::add(const printed_glyph& glyph, double x, double y) {
    run& into = runs_[std::size_t(style_kind(glyph.style))];
    into.glyphs.push_back({fonts_.glyph(glyph.style, glyph.code), x, y});
    const std::string character = platform::cp437_to_utf8(glyph.code);
    into.text += character;
    // One cluster per glyph, with its length in bytes, not characters: the clusters must add up to
    // the whole text and all glyphs, or cairo rejects the call.
    into.clusters.push_back({int(character.size()), 1});
}

void glyph_runs::paint(cairo_t* context) const {
    for (int kind = 0; kind < style_kinds; ++kind) {
        const run& each = runs_[std::size_t(kind)];
        if (each.glyphs.empty()) continue;
        const glyph_style style = style_of_kind(kind);
        const double grey = style.letter_quality ? letter_quality_grey : draft_grey;
        cairo_set_source_rgb(context, grey, grey, grey);
        cairo_set_scaled_font(context, fonts_.font(style));
        cairo_show_text_glyphs(context, each.text.data(), int(each.text.size()), each.glyphs.data(),
                               int(each.glyphs.size()), each.clusters.data(),
                               int(each.clusters.size()), cairo_text_cluster_flags_t(0));
    }
}

}  // namespace render
