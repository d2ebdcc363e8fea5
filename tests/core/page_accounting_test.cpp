// Paged output counted piece by piece, without a printer: where the page breaks and the header
// lines go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/page_accounting.h"

namespace {

// The pieces as the printer gets them, each after the moves that go before it.
std::string paged(const std::vector<std::string>& pieces, const core::page_layout& layout,
                  std::int16_t& page_line) {
    std::string out;
    for (const std::string& piece : pieces) {
        for (std::string_view move : core::paper_moves_before(piece, layout, page_line))
            out += move;
        out += piece;
    }
    return out;
}

TEST(page_accounting, the_line_end_that_passes_the_form_feed_line_follows_a_page_break) {
    struct page_case {
        core::page_layout layout;
        std::int16_t page_line;
        std::string expected;
        std::int16_t page_line_after;
    };
    const std::vector<std::string> pieces = {"1", "\r\n", "2", "\r\n", "3", "\r\n", "4"};
    const page_case cases[] = {
        {{64, 0}, 1, "1\r\n2\r\n3\r\n4", 4},
        {{2, 0}, 1, "1\r\n2\f\r\r\n3\r\n4", 2},
        {{2, 1}, 1, "1\r\n2\f\r\r\n3\r\n4", 2},
        // Each page: its two header lines, then one line of text.
        {{3, 2}, 1, "\r\n\r\n1\f\r\r\n\r\n\r\n2\f\r\r\n\r\n\r\n3\f\r\r\n\r\n\r\n4", 3},
        // A page already past its form feed line is broken before the next piece.
        {{1, 0}, 5, "\f\r1\f\r\r\n2\f\r\r\n3\f\r\r\n4", 1},
    };
    for (const page_case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::int16_t page_line = c.page_line;
        EXPECT_EQ(paged(pieces, c.layout, page_line), c.expected);
        EXPECT_EQ(page_line, c.page_line_after);
    }
}

}  // namespace
