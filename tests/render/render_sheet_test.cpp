// Label sheets: a stream the program printed, cut into its labels and set one to a cell of a
// sheet product from the template database; and the templates and streams that cannot be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "sheet_job.h"

namespace {

using render_test::placed_word;
using render_test::printed_job;
using render_test::render_fixture;
using render_test::run_result;

// Avery 5160 as the database gives it: 3 x 10 labels of 2.625 x 1 inch on letter paper.
struct cell_grid {
    // In points from the top left corner of the page. A pitch runs from one cell's edge to the
    // same edge of the next, so it includes any gap between them; the margin is kept clear on all
    // four sides of a cell.
    double left, top, pitch_across, pitch_down, width, height, margin;
    int across, down;
};
// 2.625 inches are 189 points, and a pitch of 200.25 leaves 11.25 between columns. The third cell
// ends at 11.25 + 2 * 200.25 + 189 = 600.75, again 11.25 from the edge of a 612 point page. Rows
// touch: pitch and height are both 72.
constexpr cell_grid avery_5160{11.25, 36, 200.25, 72, 189, 72, 4.5, 3, 10};
constexpr double tolerance = 0.5;  // points

// The label a word belongs to ("Street-12": 12) and its line (0, 1, 2).
struct word_label {
    int number;
    int line;
};
// Splits at the first dash. A word of another shape throws, from stoi() without a number or from
// at() for an unknown name, and so fails the test: no text but the labels' own may be on a page
// checked this way.
word_label label_of(const std::string& word) {
    static const std::map<std::string, int> lines = {{"Label", 0}, {"Street", 1}, {"Town", 2}};
    const std::size_t dash = word.find('-');
    return {std::stoi(word.substr(dash + 1)), lines.at(word.substr(0, dash))};
}

class render_sheet : public render_fixture {
  protected:
    // Writes the stream and, beside it, the printer settings whose layout the renderer cuts it by.
    // A second call in a test replaces both files.
    void print(const printed_job& job) {
        const render_test::printed_stream stream = render_test::print_all(job);
        write("job.prt", stream.bytes);
        write("label.prt", stream.settings);
    }
    std::vector<placed_word> words(const std::string& pdf) const {
        return render_test::words_of(path(pdf).string());
    }
    std::string page_size(const std::string& pdf) const {
        const std::string info = run({"pdfinfo", path(pdf).string()}).output;
        const std::size_t at = info.find("Page size:");
        return info.substr(info.find_first_not_of(' ', at + 10),
                           info.find('\n', at) - info.find_first_not_of(' ', at + 10));
    }
    // Every word lies inside the text box of the cell its label goes to, counting cells from
    // `first_cell` on the first sheet; the first line below the cell's top margin.
    void expect_in_cells(const std::vector<placed_word>& found, const cell_grid& grid,
                         int first_cell, int labels) {
        const int cells = grid.across * grid.down;
        // Labels are numbered from 1, so entry 0 stays unused, and `labels` must be the highest
        // number in the stream.
        std::vector<bool> seen(std::size_t(labels) + 1, false);
        for (const placed_word& word : found) {
            const word_label label = label_of(word.text);
            SCOPED_TRACE(word.text);
            // Cells count from 0 through all sheets, and the operators below work from left to
            // right. With first_cell 7, label 30 goes to cell 36: page 1 + 36 / 30 = 2, then 36 %
            // 30 = 6, which is column 6 % 3 = 0 and row 6 / 3 = 2, so its cell starts at 11.25
            // across and 180 down.
            const int cell = first_cell + label.number - 1;
            EXPECT_EQ(word.page, 1 + cell / cells);
            const double left = grid.left + (cell % cells % grid.across) * grid.pitch_across;
            const double top = grid.top + (cell % cells / grid.across) * grid.pitch_down;
            EXPECT_GE(word.left, left + grid.margin - tolerance);
            EXPECT_LE(word.right, left + grid.width - grid.margin + tolerance);
            EXPECT_GE(word.top, top + grid.margin - tolerance);
            EXPECT_LE(word.bottom, top + grid.height - grid.margin + tolerance);
            seen[std::size_t(label.number)] = true;
        }
        // Catches a label that is missing altogether. One word is enough to mark a label as seen,
        // so a caller that needs all three lines also checks the number of words.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), labels);
    }
};

TEST_F(render_sheet, avery_5160_gets_each_label_of_a_three_across_job_in_its_own_cell) {
    print({.labels = 35});
    run_result rendered = render({"--sheet", "Avery 5160", "job.prt", "sheet.pdf"});
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    EXPECT_EQ(page_size("sheet.pdf"), "612 x 792 pts (letter)");
    const std::vector<placed_word> found = words("sheet.pdf");
    EXPECT_EQ(found.size(), 35u * 3);
    expect_in_cells(found, avery_5160, 0, 35);
    // Read with the layout kept, the first row holds three labels side by side.
    run_result text = run({"pdftotext", "-layout", path("sheet.pdf").string(), "-"});
    EXPECT_NE(text.output.find("Label-1 "), std::string::npos);
    const std::string first_line = text.output.substr(0, text.output.find('\n'));
    EXPECT_NE(first_line.find("Label-2"), std::string::npos) << text.output;
    EXPECT_NE(first_line.find("Label-3"), std::string::npos) << text.output;
}

TEST_F(render_sheet, start_leaves_the_used_cells_of_the_first_sheet_empty) {
    print({.labels = 30});
    // The name is matched without regard to case or doubled blanks. --start counts from 1, so 8 is
    // first_cell 7 below. Outlines add no words, so the text can be checked as before.
    run_result rendered =
        render({"--sheet", "avery  5160", "--start", "8", "--outlines", "job.prt", "sheet.pdf"});
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    const std::vector<placed_word> found = words("sheet.pdf");
    // Cells 7 to 29 of the first sheet take 23 labels, which leaves 7 of the 30 for the next.
    expect_in_cells(found, avery_5160, 7, 30);
    // Labels 24 to 30 went on to the second sheet.
    EXPECT_EQ(
        std::count_if(found.begin(), found.end(), [](const placed_word& w) { return w.page == 2; }),
        7 * 3);
}

TEST_F(render_sheet, an_a4_template_gives_a4_pages_and_a_clone_takes_its_original) {
    // One more than the 21 labels of the A4 sheet, so that case needs a second page, while the
    // letter sheet with its 30 cells needs one.
    print({.labels = 22});
    struct sheet_case {
        const char* name;
        const char* size;
        int pages;
    };
    for (const sheet_case& c : {sheet_case{"Avery L7160", "595.276 x 841.89 pts (A4)", 2},
                                sheet_case{"AVERY 8160", "612 x 792 pts (letter)", 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(render({"--sheet", c.name, "job.prt", "sheet.pdf"}).status, 0);
        EXPECT_EQ(page_size("sheet.pdf"), c.size);
        const std::vector<placed_word> found = words("sheet.pdf");
        EXPECT_EQ(found.size(), 22u * 3);
        EXPECT_EQ(found.back().page, c.pages);
    }
}

TEST_F(render_sheet, each_line_keeps_its_style_and_double_width_lines_their_labels) {
    print({.labels = 9, .line_styles = {"D", "T", "BQ"}});
    // Tests the stream itself: without the double width code in it, the width check below would
    // say nothing about the renderer.
    ASSERT_NE(read("job.prt").find('\x0e'), std::string::npos);  // double width was sent
    run_result rendered = render({"--sheet", "Avery 5160", "job.prt", "sheet.pdf"});
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    const std::vector<placed_word> found = words("sheet.pdf");
    EXPECT_EQ(found.size(), 9u * 3);
    expect_in_cells(found, avery_5160, 0, 9);
    // Double width: "Label-1" as wide as fourteen characters of "Street-1"'s line.
    const auto width_of = [&](const std::string& text) {
        auto word = std::find_if(found.begin(), found.end(),
                                 [&](const placed_word& w) { return w.text == text; });
        return word == found.end() ? 0.0 : word->right - word->left;
    };
    // "Label-1" has 7 characters of double width, as wide as 14 single ones; "Street-1" has 8.
    // Divided so, both give the width of one column. A word that is not found counts as 0 wide and
    // fails the check.
    EXPECT_NEAR(width_of("Label-1") / 14, width_of("Street-1") / 8, 0.05);
    const std::string fonts = run({"pdffonts", path("sheet.pdf").string()}).output;
    for (const char* face : {"DejaVuSansMono-Oblique", "DejaVuSansMono-Bold"})
        EXPECT_NE(fonts.find(face), std::string::npos) << fonts;
}

TEST_F(render_sheet, paged_output_is_cut_as_the_formatter_paged_it) {
    print({.labels = 30});
    // The reference has to be made before the loop, whose print() calls replace job.prt.
    ASSERT_EQ(render({"--sheet", "Avery 5160", "job.prt", "plain.pdf"}).status, 0);
    for (int header_lines : {0, 1, 3}) {
        SCOPED_TRACE(header_lines);
        // The same labels, printed again with paging on. The renderer is given the same
        // header_lines, and each word must land at the height it has without paging.
        print({.labels = 30, .page_settings = [&](printing::printing_state& p) {
                   p.paged_output[0] = 'Y';
                   p.form_feed_line = 10;
                   p.header_lines = std::int16_t(header_lines);
               }});
        ASSERT_NE(read("job.prt").find('\f'), std::string::npos);
        run_result rendered = render({"--sheet", "Avery 5160", "--header-lines",
                                      std::to_string(header_lines), "job.prt", "paged.pdf"});
        ASSERT_EQ(rendered.status, 0) << rendered.output;
        const std::vector<placed_word> plain = words("plain.pdf");
        const std::vector<placed_word> paged = words("paged.pdf");
        ASSERT_EQ(paged.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(paged[i].text, plain[i].text);
            EXPECT_NEAR(paged[i].top, plain[i].top, 0.01) << paged[i].text;
        }
    }
}

TEST_F(render_sheet, streams_and_layouts_that_do_not_fit_are_refused_with_what_to_change) {
    struct refusal {
        const char* what;
        printed_job printed;
        std::optional<printed_job> settings;  // "label.prt" changed after printing to its own
        std::vector<std::string> arguments;
        std::string message;  // the start of what the renderer says
    };
    // The margin leaves 180 by 63 points of a cell for text. Seventy columns get 2.57 points each,
    // about 4.3 point type in a face whose characters are 0.6 of its size wide. At 6 points a
    // character takes about 3.61, so 49 columns fit and 50 do not; 63 / 6 allows 10 lines.
    const std::vector<std::string> sheet = {"--sheet", "Avery 5160", "job.prt", "out.pdf"};
    // The first three cases print in steps of 26 + 1 columns, 81 for three labels, and then change
    // the settings. Two labels across leave no place for 81 columns. A width of 6 with 21 spaces
    // keeps the step of 27, so the rows line up, but the seventh character of "Label-1" falls in
    // the gap at column 7. A depth of 2 puts the third line, "Town-1", where the layout has a
    // blank one.
    for (const refusal& r : std::vector<refusal>{
             {"more_labels_across_than_the_settings",
              {.labels = 6},
              printed_job{.labels = 1, .across = 2},
              sheet,
              "quilby-render: \"job.prt\" does not match the label layout of \"label.prt\": page "
              "1, line 1 is 81 columns wide, wider than a row of labels (the layout: 2 labels of "
              "26 columns across with 1 space after each, 6 lines deep, 0 lines between rows). "
              "Render it beside the printer settings it was printed with"},
             {"text_between_the_labels_of_the_settings",
              {.labels = 3},
              printed_job{.labels = 1, .width = 6, .spaces = 21},
              sheet,
              "quilby-render: \"job.prt\" does not match the label layout of \"label.prt\": page "
              "1, line 1 has text at column 7, between two labels (the layout: 3 labels of 6 "
              "columns across with 21 spaces after each"},
             {"text_below_the_depth_of_the_settings",
              {.labels = 3},
              printed_job{.labels = 1, .depth = 2},
              sheet,
              "quilby-render: \"job.prt\" does not match the label layout of \"label.prt\": page "
              "1, line 3 has text at column 1, on a line the labels leave blank"},
             {"text_too_small_to_read",
              {.labels = 3, .width = 70, .across = 1},
              {},
              sheet,
              "quilby-render: the labels of \"label.prt\" (70 columns by 6 lines) would be set in "
              "4.3 point type on \"Avery 5160\", below the 6 points that can be read: make the "
              "label width at most 49 columns and the depth at most 10 lines"},
             {"unknown_sheet",
              {.labels = 1},
              {},
              {"--sheet", "Avery 99999", "job.prt", "out.pdf"},
              "quilby-render: there is no label sheet \"Avery 99999\" (quilby-render "
              "--list-sheets WORD finds one by its brand, part or use)\n"},
             {"start_beyond_the_sheet",
              {.labels = 1},
              {},
              {"--sheet", "Avery 5160", "--start", "31", "job.prt", "out.pdf"},
              "quilby-render: --start 31: the sheet \"Avery 5160\" has 30 labels\n"},
             {"a_picture_asked_for",
              {.labels = 1},
              {},
              {"--sheet", "Avery 5160", "job.prt", "out.png"},
              "quilby-render: --sheet draws a PDF: OUTPUT must end in .pdf\n"},
             {"start_without_a_sheet",
              {.labels = 1},
              {},
              {"--start", "2", "job.prt", "out.pdf"},
              "quilby-render: --start, --outlines and --header-lines go with --sheet\n"}}) {
        SCOPED_TRACE(r.what);
        print(r.printed);
        // Has to follow print(), which writes the settings that match the stream.
        if (r.settings) write("label.prt", render_test::print_all(*r.settings).settings);
        run_result result = render(r.arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.output.substr(0, r.message.size()), r.message);
        // A refused job must leave no output file, not even part of one.
        EXPECT_FALSE(std::filesystem::exists(path("out.pdf")));
    }
}

// A file of the user's own holding one template.
std::string template_file(const std::string& body) {
    // Supplies the root element that marks a file as templates, so a test writes just the Template
    // inside it.
    return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + body + "\n</Glabels-templates>\n";
}

TEST_F(render_sheet, damaged_templates_are_refused_naming_the_file_and_the_template) {
    print({.labels = 3});
    struct damage {
        const char* what;
        std::string body;
        std::string reason;
    };
    // Sound on A4 with labels of 90 by 45 mm: the last ends at 10 + 95 + 90 = 195 mm across and 10
    // + 4 * 50 + 45 = 255 mm down. With a width of 120 mm it ends at 225, beyond the 210 of the
    // page.
    const std::string layout =
        "<Layout nx=\"2\" ny=\"5\" x0=\"10mm\" y0=\"10mm\" dx=\"95mm\" dy=\"50mm\"/>";
    // Takes the size as attribute text, so a case can give one that is zero, negative or no
    // length, and leaves the layout out when `inside` is empty.
    auto rectangle = [&](const std::string& size, const std::string& inside) {
        return "<Template brand=\"Test\" part=\"T1\" size=\"A4\"><Label-rectangle id=\"0\" " +
               size + ">" + inside + "</Label-rectangle></Template>";
    };
    for (const damage& d : std::vector<damage>{
             {"no_page_size",
              "<Template brand=\"Test\" part=\"T1\"><Label-rectangle width=\"90mm\" "
              "height=\"45mm\">" +
                  layout + "</Label-rectangle></Template>",
              "it names no paper size"},
             {"unknown_paper",
              "<Template brand=\"Test\" part=\"T1\" size=\"Napkin\"><Label-rectangle "
              "width=\"90mm\" height=\"45mm\">" +
                  layout + "</Label-rectangle></Template>",
              "its paper \"Napkin\" is not a paper size the database knows"},
             {"no_label", "<Template brand=\"Test\" part=\"T1\" size=\"A4\"/>",
              "it describes no label"},
             {"no_layout", rectangle("width=\"90mm\" height=\"45mm\"", ""), "it has no layout"},
             {"zero_width", rectangle("width=\"0\" height=\"45mm\"", layout),
              "its labels' size is zero or negative"},
             {"negative_height", rectangle("width=\"90mm\" height=\"-1in\"", layout),
              "its labels' size is zero or negative"},
             {"layout_beyond_the_page", rectangle("width=\"120mm\" height=\"45mm\"", layout),
              "its labels reach beyond the page"},
             {"cell_smaller_than_a_character", rectangle("width=\"3pt\" height=\"45mm\"", layout),
              "its labels, less their margin, are smaller than one character"},
             {"bad_length", rectangle("width=\"90 furlongs\" height=\"45mm\"", layout),
              "its width \"90 furlongs\" is no length"},
             {"cd_label",
              "<Template brand=\"Test\" part=\"T1\" size=\"A4\"><Label-cd radius=\"58.5mm\" "
              "hole=\"20mm\"><Layout nx=\"1\" ny=\"2\" x0=\"46mm\" y0=\"15mm\" dx=\"0\" "
              "dy=\"150mm\"/></Label-cd></Template>",
              "it is a CD label, whose hole leaves no place for lines of text"},
             {"layout_with_no_labels",
              rectangle("width=\"90mm\" height=\"45mm\"",
                        "<Layout nx=\"0\" ny=\"5\" x0=\"0\" y0=\"0\" "
                        "dx=\"95mm\" dy=\"50mm\"/>"),
              "a layout of 0 by 5 holds no labels"}}) {
        SCOPED_TRACE(d.what);
        write("mine.template", template_file(d.body));
        // The job is the same in every case, so what is refused is the template. "test t1" finds
        // "Test T1", and the message gives the name as the file spells it.
        run_result result =
            render({"--templates", "mine.template", "--sheet", "test t1", "job.prt", "out.pdf"});
        EXPECT_EQ(result.status, 1);
        const std::string expected =
            "quilby-render: \"mine.template\", template \"Test T1\": " + d.reason;
        EXPECT_EQ(result.output.substr(0, expected.size()), expected) << result.output;
        EXPECT_FALSE(std::filesystem::exists(path("out.pdf")));
    }
    // Well-formed XML with another root. The sheet asked for is in the database, yet a bad file
    // named by --templates stops the run instead of being passed over.
    write("mine.template", "<html>not templates</html>");
    run_result foreign =
        render({"--templates", "mine.template", "--sheet", "Avery 5160", "job.prt", "out.pdf"});
    EXPECT_EQ(foreign.status, 1);
    EXPECT_EQ(foreign.output,
              "quilby-render: \"mine.template\" is not a file of label templates (its XML holds "
              "no Glabels-templates)\n");
}

TEST_F(render_sheet, a_round_label_takes_its_text_in_the_square_inside_it) {
    print({.labels = 4, .width = 20});
    // A radius of 1.5 inches is 108 points. The first circle starts half an inch in, so its centre
    // is at 36 + 108 = 144 both ways; the steps of 3.5 and 3.25 inches are the 252 and 234 used
    // below.
    write("round.template",
          template_file("<Template brand=\"Mine\" part=\"Dots\" size=\"US-Letter\" "
                        "description=\"Round stickers\"><Label-round radius=\"1.5in\">"
                        "<Markup-margin size=\"9pt\"/><Layout nx=\"2\" ny=\"3\" x0=\"0.5in\" "
                        "y0=\"0.5in\" dx=\"3.5in\" dy=\"3.25in\"/></Label-round></Template>"));
    run_result listed = render({"--templates", "round.template", "--list-sheets", "sticker"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.output.find("\nMine Dots  Round stickers  (US-Letter, 6 labels)\n"),
              std::string::npos)
        << listed.output;
    ASSERT_EQ(
        render({"--templates", "round.template", "--sheet", "Mine Dots", "job.prt", "round.pdf"})
            .status,
        0);
    // The square inside the circle, less the margin: 3 in - 18 pt across, over the root of 2.
    const double side = (216 - 18) / std::sqrt(2.0);
    for (const placed_word& word : words("round.pdf")) {
        // The text square's diagonal is the circle's diameter less the margin on both sides, 198
        // points, which gives a side of 140. Label 4 is cell 3, in column 1 and row 1 counted from
        // 0, so its centre is at 396 across and 378 down.
        const int cell = label_of(word.text).number - 1;
        const double centre_x = 36 + 108 + (cell % 2) * 252;
        const double centre_y = 36 + 108 + (cell / 2) * 234;
        EXPECT_GE(word.left, centre_x - side / 2 - tolerance) << word.text;
        EXPECT_LE(word.right, centre_x + side / 2 + tolerance) << word.text;
        EXPECT_GE(word.top, centre_y - side / 2 - tolerance) << word.text;
        EXPECT_LE(word.bottom, centre_y + side / 2 + tolerance) << word.text;
    }
}

TEST_F(render_sheet, list_sheets_finds_templates_by_part_and_use) {
    run_result listed = render({"--list-sheets", "5160"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.output.find("Avery 5160  Address Labels  (US-Letter, 30 labels)\n"),
              std::string::npos)
        << listed.output;
    // A search that finds nothing is a failure with status 1 and a message, not an empty list.
    run_result none = render({"--list-sheets", "no such product at all"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.output,
              "quilby-render: no label sheet's name or description holds \"no such "
              "product at all\"\n");
}

}  // namespace
