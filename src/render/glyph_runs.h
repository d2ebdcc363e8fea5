#pragma once
// Printed glyphs gathered by style and drawn in one go per style, each with the character it
// stands for, so that a PDF reader copies and finds the characters the stream printed.
#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/glyph_fonts.h"
#include "render/page_model.h"

namespace render {

class glyph_runs {
  public:
    explicit glyph_runs(const glyph_fonts& fonts) : fonts_(fonts) {}
    // A glyph whose base line starts at (x, y), in points.
    void add(const printed_glyph& glyph, double x, double y);
    // Draws every glyph added, draft in grey and letter quality in black.
    void paint(cairo_t* context) const;

  private:
    struct run {
        std::vector<cairo_glyph_t> glyphs;
        std::string text;
        std::vector<cairo_text_cluster_t> clusters;
    };
    static constexpr int style_kinds = 16;

    const glyph_fonts& fonts_;
    std::array<run, style_kinds> runs_;
};

}  // namespace render
