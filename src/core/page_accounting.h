#pragma once
// Paged output: the printer's line on the page is counted from the line ends it is sent, a page
// break goes out before the line end that passes the form feed line, and every page starts
// with its header lines.
#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

constexpr char page_break[] = "\f\r";

struct page_layout {
    std::int16_t form_feed_line = 64;  // the last line of a page
    std::int16_t header_lines = 0;     // blank lines at the top of each page
};

// Counts the line end of the next piece for the printer (a piece holds at most one) on
// `page_line` and gives what must go out before the piece: a page break when it passes the
// form feed line, then the header lines of a page that has not reached them.
std::vector<std::string_view> paper_moves_before(std::string_view piece, const page_layout& layout,
                                                 std::int16_t& page_line);

}  // namespace core
