// Printing a database on label sheets from the command line, through the built program: each
// label in its own cell of the sheet product, a used first sheet skipped up to --start, an
// unknown sheet refused by name, and --print sending the sheets to a real print server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/print_server.h"
#include "tool_run.h"

namespace {

using labels_test::tool_directory;

// Avery 5160 in points: three across, ten down, on letter paper.
constexpr double sheet_left = 13.5;
constexpr double sheet_top = 36;
constexpr double column_pitch = 198;
constexpr double row_pitch = 72;
constexpr double cell_width = 189;

struct word_box {
    double left = 0;
    double top = 0;
};

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

support::command_result labels_command(const std::string& settings, const tool_directory& dir,
                                       const std::string& arguments) {
    return support::run_command(settings + " " + quoted(QUILBY_LABELS_BINARY) + " -C " +
                                quoted(dir.path().string()) + " " + arguments + " 2>&1");
}

void three_labels(const tool_directory& dir) {
    dir.write("in.csv",
              "Line 1,Line 2\nAda Lovelace,1 Main St\nBob Brown,2 Oak Ave\nCy Cole,3 Elm Rd\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "in.csv").string(), "A"}).status, 0);
}

// Where pdftotext finds the first word `text` on the first page.
std::optional<word_box> word_at(const std::filesystem::path& pdf, const std::string& text) {
    const support::command_result boxes =
        support::run_command("pdftotext -bbox -l 1 " + quoted(pdf.string()) + " -");
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + text + "</word>");
    std::smatch found;
    if (!std::regex_search(boxes.output, found, word)) return std::nullopt;
    return word_box{std::stod(found[1]), std::stod(found[2])};
}

void expect_in_cell(const std::filesystem::path& pdf, const std::string& text, int cell) {
    SCOPED_TRACE(text);
    const std::optional<word_box> box = word_at(pdf, text);
    ASSERT_TRUE(box);
    const double left = sheet_left + column_pitch * ((cell - 1) % 3);
    const double top = sheet_top + row_pitch * ((cell - 1) / 3);
    EXPECT_GE(box->left, left);
    EXPECT_LT(box->left, left + cell_width);
    EXPECT_GE(box->top, top);
    EXPECT_LT(box->top, top + row_pitch);
}

TEST(print_sheet, the_labels_go_in_the_cells_of_the_sheet_from_the_start_asked) {
    struct sheet_case {
        std::string start;  // the options before --pdf
        int first_cell;
    };
    const sheet_case cases[] = {{"", 1}, {"--start 8", 8}};
    for (const sheet_case& c : cases) {
        SCOPED_TRACE(c.start);
        tool_directory dir;
        three_labels(dir);
        const std::filesystem::path pdf = dir.path() / "out.pdf";
        const support::command_result result = labels_command(
            "", dir,
            "print --sheet 'Avery 5160' " + c.start + " --pdf " + quoted(pdf.string()) + " A");
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output, "quilby-labels: 3 labels of A placed on sheets.\n");
        const support::command_result info =
            support::run_command("pdfinfo " + quoted(pdf.string()));
        EXPECT_NE(info.output.find("612 x 792 pts (letter)"), std::string::npos);
        expect_in_cell(pdf, "Ada", c.first_cell);
        expect_in_cell(pdf, "Bob", c.first_cell + 1);
        expect_in_cell(pdf, "Cy", c.first_cell + 2);
        expect_in_cell(pdf, "Main", c.first_cell);
        // Read with the layout kept, the page's text begins with the first label: nothing is
        // drawn in the cells before the start.
        const support::command_result text =
            support::run_command("pdftotext -layout " + quoted(pdf.string()) + " -");
        const std::size_t first = text.output.find_first_not_of(" \n");
        EXPECT_EQ(text.output.substr(first, 12), "Ada Lovelace") << text.output;
    }
}

TEST(print_sheet, wrong_sheets_and_command_lines_are_refused) {
    tool_directory dir;
    three_labels(dir);
    const support::command_result unknown =
        labels_command("", dir, "print --sheet 'Nope 1' --pdf x.pdf A");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.output.substr(0, unknown.output.find('(')),
              "quilby-labels: there is no label sheet \"Nope 1\" ");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.pdf"));
    struct usage_case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const usage_case usages[] = {
        {{"print", "--sheet", "Avery 5160", "A"},
         "print --sheet needs --pdf FILE or --print (one of them)"},
        {{"print", "--sheet", "Avery 5160", "--print", "--pdf", "x.pdf", "A"},
         "print --sheet needs --pdf FILE or --print (one of them)"},
        {{"print", "--start", "3", "A"}, "--start, --pdf and --print go with print --sheet"},
        {{"print", "--sheet", "Avery 5160", "--start", "0", "--print", "A"},
         "--start needs a label number from 1"},
        {{"export", "--csv", "--sheet", "Avery 5160", "A"}, "--sheet goes with print"},
    };
    for (const usage_case& c : usages) {
        SCOPED_TRACE(c.reason);
        const auto result = dir.run(c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
                  std::string("quilby-labels: ") + c.reason);
    }
}

TEST(print_sheet, print_sends_the_sheets_to_the_print_server_as_a_pdf_job) {
    std::string error;
    const std::unique_ptr<support::print_server> server =
        support::print_server::start({{"desk", "Letter"}}, error);
    ASSERT_TRUE(server) << error;
    tool_directory dir;
    three_labels(dir);
    const support::command_result result = labels_command(
        server->client_setting(), dir, "print --sheet 'Avery 5160' --start 4 --print A");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output,
              "request id is desk-1 (1 file(s))\nquilby-labels: 3 labels of A placed on "
              "sheets.\n");
    const std::string pdf = server->wait_for_pdf("desk", 30000);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    dir.write("printed.pdf", pdf);
    expect_in_cell(dir.path() / "printed.pdf", "Ada", 4);
    expect_in_cell(dir.path() / "printed.pdf", "Cy", 6);
}

}  // namespace
