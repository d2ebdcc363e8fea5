/*
 * Loads four monospace faces through fontconfig, scales each with cairo to single and double
 * width, and looks up the glyph of all 256 character codes in advance, so that drawing needs only
 * array reads. The scaled fonts lie in one array, single widths first and double widths four
 * places later, while the glyph table has one row per face because stretching leaves glyph numbers
 * unchanged. Loading gives either a complete set or null. The font caches may be released only
 * after every loaded set is destroyed.
 */
#include "render/glyph_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "platform/cp437.h"

namespace render {

namespace {

// Any monospace font will do where this one is missing: the glyphs are placed cell by cell.
constexpr const char* font_families[] = {"DejaVu Sans Mono", "monospace"};
// The width of a glyph's advance as a share of the font size (DejaVu Sans Mono: 1233/2048).
constexpr double advance_per_size = 0.602;
// The base line sits this share of the line height below the line's top, leaving room for
// descenders within the line.
constexpr double base_line_share = 0.77;

struct face_request {
    int weight;
    int slant;
};

// The order is the numbering that face_of computes: bold adds 1 and oblique adds 2, so bold
// oblique must stay at index 3.
constexpr face_request face_requests[] = {
    {FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
    {FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
    {FC_WEIGHT_REGULAR, FC_SLANT_OBLIQUE},
    {FC_WEIGHT_BOLD, FC_SLANT_OBLIQUE},
};

// The font face fontconfig picks for the request.
cairo_font_face_t* load_face(const face_request& request) {
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : font_families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
    FcPatternAddInteger(pattern, FC_SLANT, request.slant);
    // Both substitutions must come before the match: they apply the user's configuration and fill
    // in the properties the request leaves open. The match is then the nearest font, not
    // necessarily one of the families named.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    // The cairo face keeps its own reference to the pattern, so this one can go.
    FcPatternDestroy(match);
    // Cairo reports failure through an error object, not a null pointer, so the status is tested
    // and turned into null for the caller.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

cairo_scaled_font_t* scaled_font(cairo_font_face_t* face, double size, double stretch,
                                 bool smooth_edges) {
    cairo_matrix_t font_matrix;
    // Only the horizontal scale is stretched: double width glyphs are twice as wide but no taller.
    cairo_matrix_init_scale(&font_matrix, size * stretch, size);
    cairo_matrix_t device;
    cairo_matrix_init_identity(&device);
    // Outlines as drawn, neither hinted nor with rounded metrics: the glyphs sit where their
    // cells are at every resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    if (!smooth_edges) cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &font_matrix, &device, options);
    cairo_font_options_destroy(options);
    return font;
}

unsigned long glyph_index(cairo_scaled_font_t* font, std::uint8_t code) {
    const std::string text = platform::cp437_to_utf8(code);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.c_str(), int(text.size()), &glyphs,
                                         &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
        // The number is taken only when the character maps to exactly one glyph; in other cases
        // the index stays 0, the missing glyph.
        index = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
    return index;
}

}  // namespace

double font_size_for(double cell_width) {
    // A cell 7.2 points wide gives a size of 7.2 / 0.602, about 11.96 points.
    return cell_width / advance_per_size;
}

std::unique_ptr<glyph_fonts> glyph_fonts::load(double cell_width, std::string& error,
                                               bool smooth_edges) {
    std::unique_ptr<glyph_fonts> fonts(new glyph_fonts);
    const double size = font_size_for(cell_width);
    // The cell width times the columns per inch is one inch; divided by the lines per inch it is
    // the line height, of which the base line takes its share.
    fonts->base_line_ = cell_width * columns_per_inch / lines_per_inch * base_line_share;
    for (int face_number = 0; face_number < face_count; ++face_number) {
        cairo_font_face_t* face = load_face(face_requests[face_number]);
        if (!face) {
            error = "no monospace font is installed (the package fonts-dejavu-core has one)";
            // Returning here destroys the partly filled set; its destructor releases the fonts
            // made so far and skips the entries still null.
            return nullptr;
        }
        fonts->fonts_[face_number] = scaled_font(face, size, 1, smooth_edges);
        fonts->fonts_[face_count + face_number] = scaled_font(face, size, 2, smooth_edges);
        // Each scaled font holds its own reference to the face.
        cairo_font_face_destroy(face);
        for (int code = 0; code < 256; ++code) {
            fonts->glyphs_[face_number][code] =
                glyph_index(fonts->fonts_[face_number], std::uint8_t(code));
        }
    }
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(fonts->fonts_[0], &extents);
    fonts->ascent_ = extents.ascent;
    fonts->descent_ = extents.descent;
    return fonts;
}

glyph_fonts::~glyph_fonts() {
    for (cairo_scaled_font_t* font : fonts_) {
        if (font) cairo_scaled_font_destroy(font);
    }
}

int glyph_fonts::face_of(const glyph_style& style) {
    return (style.bold ? 1 : 0) + (style.italic ? 2 : 0);
}

cairo_scaled_font_t* glyph_fonts::font(const glyph_style& style) const {
    // Bold double width, for instance, is 1 + 4 = 5.
    return fonts_[face_of(style) + (style.double_width ? face_count : 0)];
}

unsigned long glyph_fonts::glyph(const glyph_style& style, std::uint8_t code) const {
    return glyphs_[face_of(style)][code];
}

void release_font_caches() {
    // Cairo goes first, because its cached faces can still hold fontconfig patterns that FcFini
    // expects to be released.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace render
