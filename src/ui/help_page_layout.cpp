/*
 * Turns text lines into screen rows and places each reference by its column in the shown text. NUL
 * bytes are replaced one for one, so those columns stay right.
 */
#include "ui/help_page_layout.h"

#include <algorithm>

#include "ui/help_text_line.h"

namespace ui {

namespace {

// A NUL byte would end the row's text: it shows as a blank.
std::string without_nul(std::string text) {
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

}  // namespace

help_screen_page lay_out_help_page(const help_page_lines& lines, int columns, int rows) {
    help_screen_page page;
    // A width of zero would also divide by zero below.
    if (columns <= 0 || rows <= 0) return page;
    const std::size_t width = std::size_t(columns);
    for (std::string_view line : lines) {
        if (int(page.rows.size()) >= rows) break;
        const int first_row = int(page.rows.size());
        const help_text_line parsed = parse_help_line(line);
        const std::string shown = without_nul(parsed.shown);
        std::size_t at = 0;
        // The body runs at least once, so an empty line still takes a row.
        do {
            page.rows.push_back(shown.substr(at, width));
            at += width;
        } while (at < shown.size() && int(page.rows.size()) < rows);
        for (const help_line_reference& reference : parsed.references) {
            // With width 78, column 160 falls two rows down at column 4.
            const int row = first_row + int(reference.column / width);
            const int col = int(reference.column % width);
            if (row >= rows) break;
            // Cells left to the window's end: in the last row at column 70 of 78, a 12-character
            // reference keeps 8.
            const long room = long(rows - row) * columns - col;
            const int length = int(std::min<long>(long(reference.text.size()), room));
            page.references.push_back({row, col, length, reference.text});
        }
    }
    return page;
}

}  // namespace ui
