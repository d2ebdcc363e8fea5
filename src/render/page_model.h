#pragma once
// What a dot-matrix printer puts on paper, as plain data: pages of glyphs at character cells.
#include <cstdint>
#include <vector>

namespace render {

// The printer's character pitch and line spacing: 10 characters and 6 lines to the inch.
constexpr int columns_per_inch = 10;
constexpr int lines_per_inch = 6;

// The shape of the paper the stream is printed on, in character cells.
struct page_format {
    int columns = 80;     // printable line: 8 inches
    int page_lines = 66;  // page length: 11 inches
};

struct glyph_style {
    bool bold = false;
    bool italic = false;
    bool double_width = false;    // the glyph takes two columns
    bool letter_quality = false;  // false: draft
    bool operator==(const glyph_style&) const = default;
};

struct printed_glyph {
    int line = 0;           // from 0 at the top of the page
    int column = 0;         // of the glyph's left edge, from 0 at the left margin
    std::uint8_t code = 0;  // a code page 437 character
    glyph_style style;
    bool operator==(const printed_glyph&) const = default;
};

struct printed_page {
    int number = 1;
    // Lines of label stock that went by since the last form feed (or the start) before this
    // page's first line: a page the paper reached by line feeds alone continues the stock.
    int stock_line = 0;
    // The line the print position was on when the page ended (a form feed, the paper running
    // past the page, or the stream's end).
    int end_line = 0;
    std::vector<printed_glyph> glyphs;  // in the order they were printed; blanks have no glyph
};

}  // namespace render
