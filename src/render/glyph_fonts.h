#pragma once
// The monospace outline fonts the printed glyphs are drawn in: regular, bold, oblique and bold
// oblique, each also stretched to double width, with every code page 437 character's glyph.
#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "render/page_model.h"

namespace render {

class glyph_fonts {
  public:
    // The fonts sized so that a glyph fills a cell `cell_width` points wide; null (and why in
    // `error`) when no font can be loaded. Without `smooth_edges` every pixel of a glyph is
    // either ink or paper, as a printer's dots are.
    static std::unique_ptr<glyph_fonts> load(double cell_width, std::string& error,
                                             bool smooth_edges = true);
    ~glyph_fonts();
    glyph_fonts(const glyph_fonts&) = delete;
    glyph_fonts& operator=(const glyph_fonts&) = delete;

    cairo_scaled_font_t* font(const glyph_style& style) const;
    // The font's glyph for a code page 437 character; 0 is the font's "missing" glyph.
    unsigned long glyph(const glyph_style& style, std::uint8_t code) const;
    // From the top of a line to the glyphs' base line, in points.
    double base_line() const { return base_line_; }
    // How far the regular face reaches above and below its base line, in points.
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }

  private:
    glyph_fonts() = default;
    static int face_of(const glyph_style& style);

    static constexpr int face_count = 4;  // regular, bold, oblique, bold oblique
    std::array<cairo_scaled_font_t*, face_count * 2> fonts_{};  // single, then double width
    std::array<std::array<unsigned long, 256>, face_count> glyphs_{};
    double base_line_ = 0;
    double ascent_ = 0;
    double descent_ = 0;
};

// The size of the font whose glyphs are `cell_width` points wide.
double font_size_for(double cell_width);

// Hands back what the font libraries keep for the whole process (fontconfig's configuration,
// cairo's font caches), once nothing drawn is left, so that a leak checker sees only leaks.
void release_font_caches();

}  // namespace render
