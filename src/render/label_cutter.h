#pragma once
// Cuts the printed stream back into the labels the print formatter laid out: rows of labels
// side by side, each label's lines one above the other, by the label layout of "label.prt".
// Paged output is followed: after each form feed the header lines come, then the line end the
// page break delayed.
#include <functional>
#include <string>
#include <vector>

#include "render/label_outlines.h"
#include "render/page_model.h"

namespace render {

// One label: its glyphs, line and column counted from the label's top left corner.
struct cut_label {
    long long number = 0;  // from 0, in the order the formatter printed the labels
    std::vector<printed_glyph> glyphs;
};

// Takes a label with something printed on it; false stops the cutting.
using label_sink = std::function<bool(cut_label&&)>;

class label_cutter {
  public:
    label_cutter(const label_layout& layout, int header_lines, label_sink sink);
    // Takes the next printed page; false when the page does not fit the layout (why in
    // `fault`) or the sink refused a label.
    bool take(const printed_page& page);
    // Hands on the labels of the last row.
    bool finish();
    const std::string& fault() const { return fault_; }

  private:
    bool take_glyph(const printed_page& page, const printed_glyph& glyph, long long line,
                    bool double_width_line);
    bool hand_on_row();
    long long first_logical_line(const printed_page& page) const;

    label_layout layout_;
    int header_lines_ = 0;  // what follows a form feed before the delayed line end
    label_sink sink_;
    long long row_lines_ = 0;  // a row of labels with the lines between rows
    int text_lines_ = 0;       // the lines of a label that can hold text
    bool first_page_ = true;
    long long end_line_ = 0;  // the logical line where the last page ended
    long long row_ = -1;      // the row being gathered
    std::vector<cut_label> row_labels_;
    std::string fault_;
};

// The layout in words, for messages.
std::string layout_description(const label_layout& layout);

// The columns a row of labels can take: a double width line takes its blanks double too.
int row_columns(const label_layout& layout);

}  // namespace render
