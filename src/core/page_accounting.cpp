/*
 * Keeps the caller's line count in step with the paper, counting the piece's own line end before
 * deciding what must precede it.
 */
#include "core/page_accounting.h"

#include "core/label_format.h"

namespace core {

std::vector<std::string_view> paper_moves_before(std::string_view piece, const page_layout& layout,
                                                 std::int16_t& page_line) {
    std::vector<std::string_view> moves;
    if (piece.find(line_end) != std::string_view::npos) ++page_line;
    if (page_line > layout.form_feed_line) {
        moves.push_back(page_break);
        page_line = 1;
    }
    if (page_line < layout.header_lines) {
        for (int i = 0; i < layout.header_lines; ++i) {
            moves.push_back(line_end);
            ++page_line;
        }
    }
    return moves;
}

}  // namespace core
