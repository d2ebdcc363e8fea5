// Printing a database on label sheets from the command line, through the built program: each
// label in its own cell of the sheet product, a used first sheet skipped up to --start, the
// outlines and a template file of the user's own passed on, an unknown sheet and a job without
// labels refused, and --print sending the sheets to the queue asked of a real print server,
// named after the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/print_server.h"
#include "tool_run.h"

namespace {

using labels_test::tool_directory;

// Avery 5160 in points: three across, ten down, on letter paper.
constexpr double sheet_left = 13.5;
constexpr double sheet_top = 36;
// The pitch is a cell's 189 points and a gap of 9. Three columns end at 13.5 + 2 * 198 + 189 =
// 598.5, which leaves 13.5 on the right of a page 612 wide.
constexpr double column_pitch = 198;
constexpr double row_pitch = 72;
constexpr double cell_width = 189;

// The upper left corner of a word in points, measured from the upper left corner of the page.
struct word_box {
    double left = 0;
    double top = 0;
};

// Makes one shell word of a text with blanks, such as a sheet name. The text must hold no single
// quote itself, as that would end the word early.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

support::command_result labels_command(const std::string& settings, const tool_directory& dir,
                                       const std::string& arguments) {
    // The settings stand before the program, so they can be environment variables for it or a "cd
    // ... &&". The error stream is joined to the output, so a test sees the program's messages in
    // `output`.
    return support::run_command(settings + " " + quoted(QUILBY_LABELS_BINARY) + " -C " +
                                quoted(dir.path().string()) + " " + arguments + " 2>&1");
}

void three_labels(const tool_directory& dir, const std::string& database = "A") {
    // The words the tests look for, such as Ada, Cy and Main, occur once each, so a word found on
    // the page tells which label it belongs to.
    dir.write("in.csv",
              "Line 1,Line 2\nAda Lovelace,1 Main St\nBob Brown,2 Oak Ave\nCy Cole,3 Elm Rd\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "in.csv").string(), database}).status, 0);
}

// Where pdftotext finds the first word `text` on the first page.
std::optional<word_box> word_at(const std::filesystem::path& pdf, const std::string& text) {
    const support::command_result boxes =
        support::run_command("pdftotext -bbox -l 1 " + quoted(pdf.string()) + " -");
    // The closing tag right after the text makes it match a whole word, not the beginning of a
    // longer one. The text goes into the pattern as it is, so it should be plain letters.
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + text + "</word>");
    std::smatch found;
    // No match also covers a pdftotext that failed, since its output then holds no such word.
    if (!std::regex_search(boxes.output, found, word)) return std::nullopt;
    return word_box{std::stod(found[1]), std::stod(found[2])};
}

void expect_in_cell(const std::filesystem::path& pdf, const std::string& text, int cell) {
    SCOPED_TRACE(text);
    const std::optional<word_box> box = word_at(pdf, text);
    // Stops here when the word is not on the page, before the empty box would be read.
    ASSERT_TRUE(box);
    // Cells count from 1 along each row, then down. Cell 8 gives 7 % 3 = 1 and 7 / 3 = 2: second
    // column, third row, so left is 211.5 and top is 180. The integer division picks the row.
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
    // From cell 8 the three labels take 8, 9 and 10, so the last one must wrap to the first column
    // of the next row.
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
        // Main is in the second line of Ada's label, so this shows that the lines of a label stay
        // together in its cell.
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
    // Only the text before the parenthesis is compared, so what the message adds inside it is left
    // open.
    EXPECT_EQ(unknown.output.substr(0, unknown.output.find('(')),
              "quilby-labels: there is no label sheet \"Nope 1\" ");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.pdf"));
    struct usage_case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // Each of these is refused with status 2, unlike the unknown sheet above, which gives 1. The
    // two destinations exclude each other, and naming none is refused with the same words as
    // naming both. In the case that ends in -d, the option has no value after it.
    const usage_case usages[] = {
        {{"print", "--sheet", "Avery 5160", "A"},
         "print --sheet needs --pdf FILE or --print (one of them)"},
        {{"print", "--sheet", "Avery 5160", "--print", "--pdf", "x.pdf", "A"},
         "print --sheet needs --pdf FILE or --print (one of them)"},
        {{"print", "--start", "3", "A"}, "--start, --pdf and --print go with print --sheet"},
        {{"print", "--sheet", "Avery 5160", "--start", "0", "--print", "A"},
         "--start needs a label number from 1"},
        {{"export", "--csv", "--sheet", "Avery 5160", "A"}, "--sheet goes with print"},
        {{"print", "--outlines", "A"}, "--outlines and --templates go with print --sheet"},
        {{"print", "--templates", "mine.template", "A"},
         "--outlines and --templates go with print --sheet"},
        {{"print", "--sheet", "Avery 5160", "-d", "desk", "--pdf", "x.pdf", "A"},
         "-d goes with print --sheet --print"},
        {{"print", "--sheet", "Avery 5160", "--print", "A", "-d"}, "-d needs a printer queue"},
        {{"print", "--sheet", "Avery 5160", "--header-lines", "2", "--print", "A"},
         "--header-lines goes with quilby-render: quilby-labels prints without pages, so no "
         "header lines come between its labels"},
    };
    for (const usage_case& c : usages) {
        SCOPED_TRACE(c.reason);
        const auto result = dir.run(c.arguments);
        EXPECT_EQ(result.status, 2);
        // Just the first line is compared; further lines after the reason do not matter.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
                  std::string("quilby-labels: ") + c.reason);
    }
}

TEST(print_sheet, print_sends_the_sheets_to_the_queue_asked_as_a_job_named_after_the_database) {
    std::string error;
    const std::unique_ptr<support::print_server> server =
        support::print_server::start({{"desk", "Letter"}, {"hall", "A4"}}, error);
    ASSERT_TRUE(server) << error;
    tool_directory dir;
    // The name has a blank and a letter outside ASCII, to show that both come through the command
    // line, the messages and the job's title unchanged.
    three_labels(dir, "Club M\u00FCller");
    struct queue_case {
        std::string settings;  // beside the print server's
        std::string queue_option;
        std::string queue;  // where the job goes
    };
    // Without a choice the job goes to desk; -d names another queue, and so does the LPDEST
    // variable when there is no -d.
    const queue_case cases[] = {
        {"", "", "desk"}, {"", "-d hall", "hall"}, {"LPDEST=hall", "", "hall"}};
    // The one server numbers its jobs across all queues, so the count runs on through the cases:
    // desk-1, hall-2, hall-3.
    int job = 0;
    for (const queue_case& c : cases) {
        SCOPED_TRACE(c.settings + c.queue_option);
        // Two cases print to hall. Without this the later one could find the earlier job's file
        // and pass without printing anything.
        std::filesystem::remove(server->printed_file(c.queue));
        const support::command_result result =
            labels_command(server->client_setting() + " " + c.settings, dir,
                           "print --sheet 'Avery 5160' --start 4 --print " + c.queue_option +
                               " 'Club M\u00FCller'");
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output, "request id is " + c.queue + "-" + std::to_string(++job) +
                                     " (1 file(s))\nquilby-labels: 3 labels of Club M\u00FCller "
                                     "placed on sheets.\n");
        // The command returns once the job is queued, so the printed file has to be waited for.
        const std::string pdf = server->wait_for_pdf(c.queue, 30000);
        ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_EQ(server->printed_title(c.queue), "Club M\u00FCller");
        // The word search runs pdftotext on a file, so the received bytes are written to one
        // first.
        dir.write("printed.pdf", pdf);
        // Starting at 4, the labels fill the second row, cells 4 to 6; checking the first and last
        // is enough to fix the row and the direction.
        expect_in_cell(dir.path() / "printed.pdf", "Ada", 4);
        expect_in_cell(dir.path() / "printed.pdf", "Cy", 6);
    }
    const support::command_result missing =
        labels_command(server->client_setting(), dir,
                       "print --sheet 'Avery 5160' --print -d nowhere 'Club M\u00FCller'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output,
              "quilby-labels: there is no printer queue \"nowhere\" (lpstat -p lists them)\n");
}

// The lightest grey (0 black, 255 white) of a strip across the bottom edge of the sheet's last
// row of labels, where no text lies, in the first page drawn at 144 dots an inch.
int darkest_grey_below_the_last_row(const std::filesystem::path& pdf) {
    const std::filesystem::path picture = pdf.parent_path() / "edge";
    // At 144 dots an inch a point is 2 pixels. The last row ends at 36 + 10 * 72 = 756 points,
    // which is pixel row 1512; the strip takes 6 rows above it and 6 from it on. Its columns 200
    // to 219 are points 100 to 110, inside the first label's width.
    const int edge = int(2 * (sheet_top + 10 * row_pitch));
    const support::command_result drawn = support::run_command(
        "pdftoppm -gray -r 144 -f 1 -l 1 -x 200 -y " + std::to_string(edge - 6) + " -W 20 -H 12 " +
        quoted(pdf.string()) + " " + quoted(picture.string()));
    if (drawn.status != 0) return -1;
    // pdftoppm adds the page number and the extension to the name it is given.
    const std::string pgm = support::file_bytes(picture.string() + "-1.pgm");
    // The picture has one byte a pixel after a header of varying length, so the pixels are read as
    // the last 240 bytes of the file and the header need not be parsed.
    const std::size_t pixels = 20 * 12;
    if (pgm.size() < pixels) return -1;
    // Starts at white and takes the smallest value met, so a strip with nothing drawn gives 255
    // and a single line pixel is enough to lower it. A result of -1 means that there was no
    // picture to read.
    int darkest = 255;
    for (std::size_t i = pgm.size() - pixels; i < pgm.size(); ++i)
        darkest = std::min(darkest, int(static_cast<unsigned char>(pgm[i])));
    return darkest;
}

TEST(print_sheet, outlines_and_a_template_file_of_the_users_own_are_passed_to_the_sheets) {
    tool_directory dir;
    three_labels(dir);
    const std::filesystem::path pdf = dir.path() / "out.pdf";
    for (const bool outlines : {false, true}) {
        SCOPED_TRACE(outlines);
        const support::command_result result = labels_command(
            "", dir,
            std::string("print --sheet 'Avery 5160' ") + (outlines ? "--outlines " : "") +
                "--pdf " + quoted(pdf.string()) + " A");
        ASSERT_EQ(result.status, 0) << result.output;
        const int darkest = darkest_grey_below_the_last_row(pdf);
        // Rules out the -1 of a failed drawing, which would otherwise pass as darker than 224 in
        // the outlines case.
        ASSERT_GE(darkest, 0);
        // An outline must be clearly darker than white, while without the option the strip has to
        // be pure white.
        if (outlines) {
            EXPECT_LT(darkest, 224);
        } else {
            EXPECT_EQ(darkest, 255);
        }
    }
    // The file named from where the command runs, not from the database's directory.
    dir.write("mine.template",
              "<?xml version=\"1.0\"?>\n<Glabels-templates><Template brand=\"Mine\" "
              "part=\"Two\" size=\"A4\"><Label-rectangle id=\"0\" width=\"90mm\" "
              "height=\"45mm\"><Layout nx=\"2\" ny=\"5\" x0=\"10mm\" y0=\"10mm\" "
              "dx=\"95mm\" dy=\"50mm\"/></Label-rectangle></Template></Glabels-templates>\n");
    // The command runs in the parent directory and names the template as the directory's name and
    // the file. Looked up from the -C directory, that path would lead to a subdirectory that does
    // not exist.
    const std::string here = "cd " + quoted(dir.path().parent_path().string()) + " &&";
    const std::string templates = (dir.path().filename() / "mine.template").string();
    // The sheet is asked for as "mine two" although the template says "Mine" and "Two", so the
    // name must be found whatever its case.
    const support::command_result mine =
        labels_command(here, dir,
                       "print --sheet 'mine two' --templates " + quoted(templates) + " --pdf " +
                           quoted(pdf.string()) + " A");
    ASSERT_EQ(mine.status, 0) << mine.output;
    const support::command_result info = support::run_command("pdfinfo " + quoted(pdf.string()));
    // The A4 page size comes from the user's template and shows that it was used.
    EXPECT_NE(info.output.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info.output;
    const std::optional<word_box> ada = word_at(pdf, "Ada");
    ASSERT_TRUE(ada);
    // The first cell: 10 mm from the top left corner, 90 by 45 mm.
    EXPECT_GE(ada->left, 28.3);
    // A millimetre is about 2.835 points: 10 mm make 28.35, taken a little low as 28.3, 90 mm make
    // about 255 and 45 mm about 127.6.
    EXPECT_LT(ada->left, 28.3 + 255);
    EXPECT_GE(ada->top, 28.3);
    EXPECT_LT(ada->top, 28.3 + 127.6);
}

TEST(print_sheet, a_job_without_labels_makes_no_sheet) {
    tool_directory dir;
    // Both labels have 0 copies, so with --copies-field nothing is left to print, although the
    // database itself is not empty.
    dir.write("none.csv", "Line 1,Copies\nAda Lovelace,0\nBob Brown,0\n");
    ASSERT_EQ(dir.run({"import", "--csv", (dir.path() / "none.csv").string(), "A"}).status, 0);
    const std::filesystem::path pdf = dir.path() / "out.pdf";
    const support::command_result result = labels_command(
        "", dir, "print --copies-field --sheet 'Avery 5160' --pdf " + quoted(pdf.string()) + " A");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "quilby-labels: no label of A is printed: no sheet to make\n");
    // The refusal must come without leaving an empty PDF behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
