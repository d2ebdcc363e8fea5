// The renderer's pictures: a PDF read back as text, PNG pages with ink where the labels are.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "render_fixture.h"

namespace {

using render_test::label_sheet;
using render_test::placed_lines;
using render_test::render_fixture;

// Two full rows and one label of a third: every label different, lines left empty here and
// there.
const label_sheet sheet{24,
                        2,
                        3,
                        {{"Ann Baker", "12 Oak Street", "Springfield", "IL 62701"},
                         {"Bob Carter", "9 Elm Road", "", "Shelbyville IL"},
                         {"Cleo Dunn", "400 Pine Avenue", "Capital City", "IL 62702", "USA"},
                         {"Dora Evans", "1 Main St"},
                         {"Ed Fox", "77 Sunset Blvd", "Los Angeles", "CA 90028", "", "USA"},
                         {"Flo Green", "3 Bay Road", "Ogdenville"},
                         {"Gus Hill", "5 Lake Drive", "North Haverbrook"}}};

// 85 columns fill letter paper from edge to edge: page columns are text columns.
const std::vector<std::string> edge_to_edge = {"--columns", "85"};

// Splits at newlines and keeps blank lines, so an entry's index is its line on the page. A newline
// at the very end opens no further entry: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class render_output : public render_fixture {};

TEST_F(render_output, the_pdf_shows_every_label_line_at_its_column_and_row) {
    write("job.prt", render_test::formatted_stream(sheet));
    std::vector<std::string> arguments = edge_to_edge;
    arguments.insert(arguments.end(), {"job.prt", "labels.pdf"});
    render_test::run_result rendered = render(arguments);
    ASSERT_EQ(rendered.status, 0) << rendered.output;

    // Letter paper is 612 points wide, so each of the 85 columns is 7.2 points. Given that as its
    // fixed pitch, pdftotext puts a character at the text column it was printed in, which lets the
    // lines be compared blank for blank.
    render_test::run_result text =
        run({"pdftotext", "-layout", "-fixed", "7.2", path("labels.pdf").string(), "-"});
    ASSERT_EQ(text.status, 0) << text.output;
    std::vector<std::string> expected(18);
    for (const render_test::placed_line& placed : placed_lines(sheet)) {
        std::string& line = expected[placed.line];
        // replace() throws when its start lies past the end of the string, so the line is first
        // padded with blanks. Ten characters at column 26, the second label of a row, need a line
        // of 36. The max keeps a line that is already longer from being cut.
        line.resize(std::max(line.size(), placed.column + placed.text.size()), ' ');
        line.replace(placed.column, placed.text.size(), placed.text);
    }
    // One page: the text ends with its form feed.
    ASSERT_EQ(std::count(text.output.begin(), text.output.end(), '\f'), 1);
    ASSERT_EQ(text.output.back(), '\f');
    std::vector<std::string> shown = lines_of(text.output.substr(0, text.output.size() - 1));
    // Checked before the resize, which would silently drop lines beyond the eighteenth. Fewer
    // lines are accepted and filled up with empty ones, since blank lines at the foot of the page
    // need not appear in the text.
    ASSERT_LE(shown.size(), expected.size());
    shown.resize(expected.size());
    for (std::size_t line = 0; line < expected.size(); ++line) {
        std::string got = shown[line];
        // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // line is erased.
        got.erase(got.find_last_not_of(' ') + 1);
        EXPECT_EQ(got, expected[line]) << "line " << line;
    }
}

// The grey value of every pixel of a PNG.
struct grey_picture {
    int width = 0;
    int height = 0;
    std::vector<int> grey;
    int at(int x, int y) const { return grey[std::size_t(y) * width + x]; }
};

// A file that cannot be read gives a picture of 0 by 0 with no values, which a check of the page
// size exposes.
grey_picture read_png(const std::string& path) {
    grey_picture picture;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < picture.height; ++y) {
            // The stride counts bytes and may exceed width * 4, so it is added to the byte pointer
            // before the cast to 32-bit pixels. The low byte of a pixel is its blue value, which
            // equals the grey value where red, green and blue are the same.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < picture.width; ++x)
                picture.grey.push_back(int(row[x] & 0xFF));
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// At 100 dots per inch a column is 10 dots wide and a line 100/6 dots high.
constexpr double column_dots = 10;
constexpr double line_dots = 100.0 / 6;
constexpr int ink = 160;  // darker than this is ink

struct dot_box {
    int left, top, right, bottom;  // right and bottom excluded
    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

dot_box cells(int line, int column, int lines, int columns) {
    return {int(column * column_dots), int(line * line_dots), int((column + columns) * column_dots),
            int((line + lines) * line_dots + 0.999)};
}

dot_box widened(dot_box box, int dots) {
    return {box.left - dots, box.top - dots, box.right + dots, box.bottom + dots};
}

TEST_F(render_output, a_png_page_has_ink_exactly_in_the_label_cells) {
    write("job.prt", render_test::formatted_stream(sheet));
    std::vector<std::string> arguments = edge_to_edge;
    arguments.insert(arguments.end(), {"job.prt", "sheet.png"});
    render_test::run_result rendered = render(arguments);
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    EXPECT_FALSE(std::filesystem::exists(path("sheet-002.png")));
    grey_picture page = read_png(path("sheet-001.png").string());
    ASSERT_EQ(page.width, 850);
    ASSERT_EQ(page.height, 1100);

    std::vector<dot_box> text_cells;
    for (const render_test::placed_line& placed : placed_lines(sheet)) {
        const dot_box box = cells(placed.line, placed.column, 1, int(placed.text.size()));
        text_cells.push_back(box);
        int inked = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x)
                inked += page.at(x, y) < ink;
        }
        // Wants more than 20/3, nearly 7, dark dots a character, blanks within the text counted
        // too: a line of nine characters needs more than 60. A line that is missing or too faint
        // falls short.
        EXPECT_GT(inked, 20 * int(placed.text.size()) / 3) << placed.text;
    }
    // The other half of "exactly": ink outside every text cell. The one-dot margin lets the edge
    // of a glyph spill over its cell.
    int stray = 0;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (page.at(x, y) >= ink) continue;
            stray += std::none_of(text_cells.begin(), text_cells.end(),
                                  [&](const dot_box& box) { return widened(box, 1).holds(x, y); });
        }
    }
    EXPECT_EQ(stray, 0) << "dots of ink outside the label lines";
}

TEST_F(render_output, cut_lines_outline_each_label_of_the_stock) {
    // label.prt: width 24, depth 6, three per line, 2 spaces and no lines between.
    std::string settings(146, '\0');
    const int layout[] = {24, 6, 3, 2, 0, 0};
    for (int i = 0; i < 6; ++i) {
        // Each value goes into the first of two bytes, and the second stays zero from the fill
        // above. The width 24 lands in byte 78 and the 2 spaces in byte 84.
        settings[78 + 2 * i] = char(layout[i]);
    }
    write("label.prt", settings);
    write("job.prt", render_test::formatted_stream(sheet));
    std::vector<std::string> arguments = edge_to_edge;
    arguments.insert(arguments.end(), {"--cut-lines", "job.prt", "sheet.png"});
    ASSERT_EQ(render(arguments).status, 0);
    grey_picture page = read_png(path("sheet-001.png").string());
    ASSERT_EQ(page.width, 850);
    // The left edge of the second label of every row, down the whole page (a dashed line).
    const int edge = int(26 * column_dots);
    // Counts dots below 250 rather than below `ink`, so a light grey outline counts too. The edge
    // is at dot 260, and the last check looks at dot 250, the middle of the two-column gap that
    // runs from 240 to 260.
    int dashes = 0;
    for (int y = 0; y < page.height; ++y)
        dashes += page.at(edge, y) < 250;
    EXPECT_GT(dashes, page.height / 3);
    // Nothing between the labels but the outlines.
    for (int y = 0; y < page.height; ++y)
        EXPECT_EQ(page.at(edge - 10, y), 255) << y;
}

TEST_F(render_output, each_page_becomes_a_numbered_png) {
    write("job.prt", "one\f\rtwo\f\rthree\f\r");
    ASSERT_EQ(render({"job.prt", "out.png"}).status, 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"job.prt", "out-001.png", "out-002.png", "out-003.png"}));
}

TEST_F(render_output, every_code_page_437_character_reads_back_from_the_pdf) {
    std::string characters;
    for (int code = 128; code < 255; ++code)
        characters += char(code);
    // The 127 codes from 128 to 254 go out as lines of 64 and 63, so the second line starts at
    // code 192, where `expected` is split too.
    write("job.prt", characters.substr(0, 64) + "\r\n" + characters.substr(64) + "\r\n");
    ASSERT_EQ(render({"job.prt", "cp437.pdf"}).status, 0);
    render_test::run_result text = run({"pdftotext", path("cp437.pdf").string(), "-"});
    std::string expected[2];
    for (int code = 128; code < 255; ++code)
        expected[code < 192 ? 0 : 1] += platform::cp437_to_utf8(std::uint8_t(code));
    EXPECT_EQ(text.output, expected[0] + "\n" + expected[1] + "\n\n\f");
}

TEST_F(render_output, the_styles_draw_in_their_own_faces) {
    // ESC E and ESC F turn bold on and off and ESC 4 turns italic on, so the last word is both.
    // The literals break after \x1b because a hex escape swallows every hex digit that follows,
    // and E, F and 4 are such digits.
    write("job.prt",
          "\x1bx\x01Quality \x1b"
          "EBold\x1b"
          "F \x1b"
          "4Italic \x1b"
          "EBoth");
    ASSERT_EQ(render({"job.prt", "faces.pdf"}).status, 0);
    render_test::run_result fonts = run({"pdffonts", path("faces.pdf").string()});
    // The blank after each name keeps the plain face from being found inside the name of its bold
    // one.
    for (const char* face : {"DejaVuSansMono ", "DejaVuSansMono-Bold ", "DejaVuSansMono-Oblique ",
                             "DejaVuSansMono-BoldOblique "})
        EXPECT_NE(fonts.output.find(face), std::string::npos) << face << fonts.output;
}

// The darkest dot and the inked columns of each line of a picture.
struct line_ink {
    int darkest = 255;
    int first_column = -1;
    int last_column = -1;
};

line_ink ink_of_line(const grey_picture& page, int line) {
    line_ink found;
    const dot_box box = cells(line, 0, 1, 85);
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const int grey = page.at(x, y);
            found.darkest = std::min(found.darkest, grey);
            if (grey >= ink) continue;
            const int column = int(x / column_dots);
            // -1 is below every column, so min() alone would never leave it; the first inked dot
            // sets the column instead.
            if (found.first_column < 0) found.first_column = column;
            found.first_column = std::min(found.first_column, column);
            found.last_column = std::max(found.last_column, column);
        }
    }
    return found;
}

TEST_F(render_output, draft_prints_lighter_and_double_width_takes_two_columns_a_character) {
    // One line each: draft, quality after ESC x 1, double width after the 0x0e code, and single
    // width again. Four double-width characters take columns 0 to 7.
    write("job.prt", "HHHH\r\n\x1bx\x01HHHH\r\n\x0eHHHH\r\nHHHH\r\n");
    std::vector<std::string> arguments = edge_to_edge;
    arguments.insert(arguments.end(), {"job.prt", "styles.png"});
    ASSERT_EQ(render(arguments).status, 0);
    grey_picture page = read_png(path("styles-001.png").string());
    const line_ink draft = ink_of_line(page, 0);
    const line_ink quality = ink_of_line(page, 1);
    const line_ink wide = ink_of_line(page, 2);
    const line_ink after_wide = ink_of_line(page, 3);
    EXPECT_LT(quality.darkest, 20);
    EXPECT_GT(draft.darkest, 60);
    EXPECT_LT(draft.darkest, ink);
    EXPECT_EQ(draft.first_column, 0);
    EXPECT_EQ(draft.last_column, 3);
    EXPECT_EQ(wide.first_column, 0);
    EXPECT_EQ(wide.last_column, 7);
    EXPECT_EQ(after_wide.last_column, 3);  // the line end ended double width
}

TEST_F(render_output, a4_paper_keeps_the_printed_area_in_its_middle) {
    write("job.prt", "X");
    ASSERT_EQ(render({"--paper", "a4", "job.prt", "a4.png"}).status, 0);
    grey_picture page = read_png(path("a4-001.png").string());
    // 210 x 297 mm at 100 dots per inch; the 8-inch line starts 0.135 inch in.
    EXPECT_EQ(page.width, 827);
    EXPECT_EQ(page.height, 1170);
    // Starts past the last dot, so a page with no ink fails the check below. The spare width is
    // 8.27 - 8 inches, half of it, about 13.4 dots, on the left; the tolerance takes in the blank
    // before the strokes of the X.
    int first_inked_column = page.width;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (page.at(x, y) < ink) first_inked_column = std::min(first_inked_column, x);
        }
    }
    EXPECT_NEAR(first_inked_column, 14, 2);
}

}  // namespace
