// Where the labels of the stock fall on each page.
#include "render/label_outlines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using render::cell_box;
using render::label_layout;
using render::label_outlines;

TEST(label_outlines, rows_of_labels_side_by_side_from_the_top_of_the_stock) {
    const label_layout three_across{
        .width = 24, .depth = 5, .labels_per_line = 3, .spaces_between = 2, .lines_between = 1};
    // Rows take 6 lines (the depth, but at least six) and one line between: 7 apart.
    EXPECT_EQ(label_outlines(three_across, {.columns = 80, .page_lines = 14}, 0),
              (std::vector<cell_box>{{0, 0, 6, 24},
                                     {0, 26, 6, 24},
                                     {0, 52, 6, 24},
                                     {7, 0, 6, 24},
                                     {7, 26, 6, 24},
                                     {7, 52, 6, 24}}));
}

TEST(label_outlines, a_page_that_continues_the_stock_cuts_the_row_it_starts_in) {
    const label_layout deep{.width = 30, .depth = 8, .labels_per_line = 1};
    // Rows of 8 lines: the page starting at stock line 20 begins half-way into the third row.
    EXPECT_EQ(label_outlines(deep, {.columns = 80, .page_lines = 10}, 20),
              (std::vector<cell_box>{{-4, 0, 8, 30}, {4, 0, 8, 30}}));
}

TEST(label_outlines, labels_beyond_the_right_margin_are_left_out) {
    const label_layout wide{.width = 50, .depth = 6, .labels_per_line = 3};
    EXPECT_EQ(label_outlines(wide, {.columns = 80, .page_lines = 6}, 0),
              (std::vector<cell_box>{{0, 0, 6, 50}, {0, 50, 6, 50}}));
}

TEST(label_outlines, a_layout_without_a_label_size_cannot_be_drawn) {
    for (const label_layout& layout :
         {label_layout{.width = 0}, label_layout{.depth = -3}, label_layout{.labels_per_line = 0},
          label_layout{.spaces_between = -1}, label_layout{.lines_between = -32768}}) {
        EXPECT_NE(render::label_layout_fault(layout), "");
        EXPECT_TRUE(label_outlines(layout, {}, 0).empty());
    }
    EXPECT_EQ(render::label_layout_fault(label_layout{}), "");
}

}  // namespace
