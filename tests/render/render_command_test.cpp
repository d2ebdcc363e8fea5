// The renderer's command line: every kind of bad input, the page options, help and version.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "render_fixture.h"

namespace {

using render_test::render_fixture;
using render_test::run_result;

class render_command : public render_fixture {};

// Only the renderer draws: the interactive program loads none of the drawing libraries.
TEST_F(render_command, the_interactive_program_links_no_drawing_library) {
    run_result quilby = run({"ldd", QUILBY_BINARY});
    // Asserted first because a failed ldd would print none of the names below, and the absence
    // checks would pass for the wrong reason.
    ASSERT_EQ(quilby.status, 0) << quilby.output;
    run_result renderer = run({"ldd", QUILBY_RENDER_BINARY});
    for (const char* library : {"libcairo", "libfontconfig", "libpng"}) {
        EXPECT_EQ(quilby.output.find(library), std::string::npos) << quilby.output;
        EXPECT_NE(renderer.output.find(library), std::string::npos) << renderer.output;
    }
}

TEST_F(render_command, standard_input_is_read_for_a_dash) {
    write("job.prt", "From a pipe\r\n");
    // The shell supplies the redirection. The word after the script becomes $0, so the scratch
    // directory is $1 and the renderer $2; the cd makes job.prt and piped.pdf relative to that
    // directory, as render() does with env -C.
    run_result piped = run({"sh", "-c", std::string("cd \"$1\" && \"$2\" - piped.pdf < job.prt"),
                            "sh", path("").string(), QUILBY_RENDER_BINARY});
    EXPECT_EQ(piped.status, 0) << piped.output;
    run_result text = run({"pdftotext", path("piped.pdf").string(), "-"});
    EXPECT_NE(text.output.find("From a pipe"), std::string::npos);
}

struct bad_input {
    const char* what;
    std::string stream;  // written to in.prt
    std::vector<std::string> arguments;
    int status;
    std::string message;  // the start of what the renderer says
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// bad_input; without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const bad_input& input, std::ostream* out) {
    *out << input.what;
}

class bad_inputs : public render_command, public testing::WithParamInterface<bad_input> {};

// in.prt and folder are set up for each case, used or not, so a case needs only its arguments.
// Afterwards only the temporary name is checked, because a failing status does not rule out a
// document: a stream cut inside an escape sequence exits with 1 and still leaves out.pdf, as the
// hostile streams below show.
TEST_P(bad_inputs, get_a_clear_message_and_a_failing_status) {
    const bad_input& input = GetParam();
    write("in.prt", input.stream);
    std::filesystem::create_directory(path("folder"));
    run_result result = render(input.arguments);
    EXPECT_EQ(result.status, input.status) << result.output;
    // Compares only the start, so a case may leave out what follows, such as the rest of the usage
    // text in no_output.
    EXPECT_EQ(result.output.substr(0, input.message.size()), input.message) << result.output;
    EXPECT_FALSE(std::filesystem::exists(path("out.pdf.tmp")));
}

const std::vector<std::string> to_pdf = {"in.prt", "out.pdf"};

// A command line the renderer refuses before reading anything: status 2, whatever in.prt holds.
bad_input usage_error(const char* what, std::vector<std::string> arguments, std::string message) {
    // The empty stream makes the early refusal visible: if the renderer got as far as in.prt, the
    // result would be status 1 and "prints nothing", as in empty_input, and not 2.
    return bad_input{what, "", std::move(arguments), 2, std::move(message)};
}

// folder exists but folder/x does not, so the first numbered picture is already the one that
// cannot be written. ESC K is followed by only one of its two count bytes, which makes the three
// unprinted bytes, and 10001 form feeds are one page over the limit. The name of each case becomes
// part of its test's name, so it has to be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    each_fault, bad_inputs,
    testing::Values(
        bad_input{"empty_input", "", to_pdf, 1,
                  "quilby-render: \"in.prt\" prints nothing: no page to draw\n"},
        bad_input{"only_a_reset", "\x1b@", to_pdf, 1, "quilby-render: \"in.prt\" prints nothing"},
        bad_input{"missing_input",
                  "",
                  {"absent.prt", "out.pdf"},
                  1,
                  "quilby-render: cannot read \"absent.prt\"\n"},
        bad_input{"directory_as_input",
                  "",
                  {"folder", "out.pdf"},
                  1,
                  "quilby-render: \"folder\" is a directory, not a printer stream\n"},
        bad_input{"unwritable_output",
                  "Label\r\n",
                  {"in.prt", "no/such/dir/out.pdf"},
                  1,
                  "quilby-render: cannot write \"no/such/dir/out.pdf\"\n"},
        bad_input{"unwritable_pictures",
                  "Label\r\n",
                  {"in.prt", "folder/x/out.png"},
                  1,
                  "quilby-render: cannot write \"folder/x/out-001.png\"\n"},
        bad_input{"truncated_escape_sequence", "Label\r\n\x1bK\x10", to_pdf, 1,
                  "quilby-render: \"in.prt\" ends inside an escape sequence: its last 3 bytes "
                  "are not printed\n"},
        bad_input{"more_pages_than_a_print_job", std::string(10001, '\f'), to_pdf, 1,
                  "quilby-render: \"in.prt\" makes more than 10000 pages: it is not a print "
                  "job\n"},
        bad_input{"one_place_overprinted_without_end",
                  std::string(1, 'x') +
                      [] {
                          std::string overprinted;
                          for (int i = 0; i < 90000; ++i)
                              overprinted += "x\r";
                          return overprinted;
                      }(),
                  to_pdf, 1,
                  "quilby-render: \"in.prt\" overprints page 1 beyond 16 characters a place: "
                  "it is not a print job\n"},
        bad_input{"cut_lines_without_printer_settings",
                  "Label\r\n",
                  {"--cut-lines", "in.prt", "out.pdf"},
                  1,
                  "quilby-render: cannot read the printer settings \"./label.prt\"\n"},
        usage_error("no_output", {"in.prt"},
                    "quilby-render: give one INPUT and one OUTPUT\nusage: quilby-render"),
        usage_error("output_neither_pdf_nor_png", {"in.prt", "out.txt"},
                    "quilby-render: OUTPUT must end in .pdf or .png\n"),
        usage_error("print_with_an_output", {"--print", "in.prt", "out.pdf"},
                    "quilby-render: --print takes one INPUT and no OUTPUT\n"),
        usage_error("columns_out_of_range", {"--columns", "0", "in.prt", "out.pdf"},
                    "quilby-render: --columns takes a number from 1 to 255\n"),
        usage_error("page_lines_not_a_number", {"--page-lines=6x", "in.prt", "out.pdf"},
                    "quilby-render: --page-lines takes a number from 1 to 255\n"),
        usage_error("unknown_paper", {"--paper", "b5", "in.prt", "out.pdf"},
                    "quilby-render: --paper takes letter or a4\n"),
        usage_error("unknown_option", {"--colour", "in.prt", "out.pdf"},
                    "quilby-render: unknown option --colour\n")),
    [](const testing::TestParamInfo<bad_input>& test_case) { return test_case.param.what; });

TEST_F(render_command, cut_lines_refuse_settings_that_hold_no_drawable_layout) {
    write("in.prt", "Label\r\n");
    struct settings_case {
        std::string bytes;
        std::string message;
    };
    // The record starts with eight codes of 7 bytes and two of 11, so its numbers begin at byte
    // 78: 60 bytes end inside the ninth code, before the layout. 146 bytes are a complete record,
    // so the zeros pass the length check and are refused as a label of no size.
    for (const settings_case& settings :
         {settings_case{std::string(60, '\0'),
                        "quilby-render: the printer settings "
                        "\"./label.prt\" are too short to hold the "
                        "label layout\n"},
          settings_case{std::string(146, '\0'),
                        "quilby-render: \"label.prt\": the label layout (width 0, depth 0, 0 "
                        "per line, 0 spaces and 0 lines between) cannot be drawn\n"}}) {
        write("label.prt", settings.bytes);
        run_result result = render({"--cut-lines", "in.prt", "out.pdf"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.output, settings.message);
        EXPECT_FALSE(std::filesystem::exists(path("out.pdf")));
    }
}

// A field of what pdfinfo says, without the blanks that line it up.
std::string pdfinfo_field(const std::string& pdfinfo_output, const std::string& name) {
    // In "Pages:   2" the search for the value starts at offset 6, skips the blanks and takes "2",
    // up to the line end. An absent field gives an empty string, which pages_in turns into -1
    // because std::stoi would throw on it.
    const std::size_t at = pdfinfo_output.find(name + ":");
    if (at == std::string::npos) return "";
    const std::size_t value = pdfinfo_output.find_first_not_of(' ', at + name.size() + 1);
    return pdfinfo_output.substr(value, pdfinfo_output.find('\n', at) - value);
}

// The page count pdfinfo gives, or -1.
int pages_in(const std::string& pdfinfo_output) {
    const std::string pages = pdfinfo_field(pdfinfo_output, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

// The page size and page count pdfinfo gives for a stream of twelve short lines.
TEST_F(render_command, page_options_shape_the_pages) {
    struct page_case {
        std::vector<std::string> options;
        std::string size;
        int pages;
    };
    std::string twelve_lines;
    for (int line = 1; line <= 12; ++line)
        twelve_lines += "Line " + std::to_string(line) + "\r\n";
    write("in.prt", twelve_lines);
    for (const page_case& c :
         {page_case{{}, "612 x 792 pts (letter)", 1},
          page_case{{"--paper", "a4"}, "595.276 x 841.89 pts (A4)", 1},
          page_case{{"--page-lines", "6"}, "612 x 792 pts (letter)", 2},
          page_case{{"--page-lines=5", "--paper=a4"}, "595.276 x 841.89 pts (A4)", 3},
          page_case{{"--columns", "136"}, "979.2 x 792 pts", 1},
          page_case{{"--page-lines", "255"}, "612 x 3060 pts", 1}}) {
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"in.prt", "out.pdf"});
        // The cases write the same out.pdf, so a failed run has to stop here; pdfinfo would
        // otherwise describe the previous case's file.
        ASSERT_EQ(render(arguments).status, 0);
        run_result info = run({"pdfinfo", path("out.pdf").string()});
        EXPECT_EQ(pdfinfo_field(info.output, "Page size"), c.size);
        EXPECT_EQ(pages_in(info.output), c.pages) << c.size;
    }
}

TEST_F(render_command, a_row_wider_than_the_page_is_refused_or_the_page_widened_as_asked) {
    // Three labels of 40 columns across: 120 columns, the third label once wrapped under the
    // first.
    render_test::label_sheet wide{40, 0, 3, {{"Ann Baker"}, {"Bob Carter"}, {"Cleo Dunn"}}};
    // Each label is padded with blanks to 40 columns and the padding counts: the last name ends in
    // column 89, yet the refusal speaks of 120.
    write("in.prt", render_test::formatted_stream(wide));
    run_result refused = render({"in.prt", "out.pdf"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output,
              "quilby-render: \"in.prt\" has a line of 120 columns on page 1 (line 1), wider than "
              "the page's 80: render it with --columns 120 or --columns auto\n");
    EXPECT_FALSE(std::filesystem::exists(path("out.pdf")));

    // The standard input run bypasses render(), so it sets PAPERSIZE=letter itself; otherwise the
    // page height would depend on the machine. The expected 864 points are 120 columns of 7.2.
    for (const std::string input : {"in.prt", "-"}) {
        SCOPED_TRACE(input);
        run_result widened =
            input == "-"
                ? run({"sh", "-c",
                       "cd \"$1\" && PAPERSIZE=letter \"$2\" --columns auto - out.pdf < in.prt",
                       "sh", path("").string(), QUILBY_RENDER_BINARY})
                : render({"--columns", "auto", "in.prt", "out.pdf"});
        ASSERT_EQ(widened.status, 0) << widened.output;
        run_result info = run({"pdfinfo", path("out.pdf").string()});
        EXPECT_EQ(pdfinfo_field(info.output, "Page size"), "864 x 792 pts");
        // With -layout, text that stands side by side stays on one output line, so finding the
        // first and third names in the first line shows that the third label did not wrap.
        run_result text = run({"pdftotext", "-layout", path("out.pdf").string(), "-"});
        const std::string first = text.output.substr(0, text.output.find('\n'));
        EXPECT_NE(first.find("Ann Baker"), std::string::npos) << text.output;
        EXPECT_NE(first.find("Cleo Dunn"), std::string::npos) << text.output;
    }
}

TEST_F(render_command, the_paper_is_the_systems_unless_one_is_asked_for) {
    write("in.prt", "Label\r\n");
    struct paper_case {
        std::vector<std::string> settings;
        std::vector<std::string> options;
        std::string size;
    };
    // env applies its assignments in order, so these replace the PAPERSIZE=letter that render()
    // puts before them. Legal is accepted here although --paper takes only letter or a4, and the
    // last case shows that --paper wins over the environment.
    for (const paper_case& c :
         {paper_case{{"PAPERSIZE=a4"}, {}, "595.276 x 841.89 pts (A4)"},
          paper_case{{"PAPERSIZE=legal"}, {}, "612 x 1008 pts"},
          // No paper configured: the locale's, A4 in the C locale.
          paper_case{{"PAPERSIZE=", "PAPERCONF=/nonexistent", "LC_PAPER=C.UTF-8"},
                     {},
                     "595.276 x 841.89 pts (A4)"},
          paper_case{{"PAPERSIZE=a4"}, {"--paper", "letter"}, "612 x 792 pts (letter)"}}) {
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"in.prt", "out.pdf"});
        ASSERT_EQ(render(arguments, {}, c.settings).status, 0);
        run_result info = run({"pdfinfo", path("out.pdf").string()});
        EXPECT_EQ(pdfinfo_field(info.output, "Page size"), c.size) << c.settings.front();
    }
}

TEST_F(render_command, help_and_version_answer_on_standard_output) {
    // No input or output is named, which would otherwise be a usage error with status 2, so both
    // options have to be answered before the operands are checked.
    run_result help = render({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.substr(0, 50), "usage: quilby-render [options] INPUT OUTPUT.pdf|OU");
    run_result version = render({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.substr(0, 14), "quilby-render ");
}

// Streams that are no print job but must still be answered in reasonable time, never crash:
// drawn, or (a line wider than the page) refused with the width it needs.
TEST_F(render_command, hostile_streams_are_drawn_or_refused_without_trouble) {
    struct hostile {
        const char* what;
        std::string stream;
        int status;
        int pages;            // drawn, when the status is 0
        std::string message;  // what the renderer says
    };
    std::string high_bytes;
    for (int i = 0; i < 400000; ++i)
        high_bytes += char(128 + i % 128);
    std::string high_lines;
    // Each 80th step adds a line end, so a line holds 79 characters and fits the page. 400000
    // steps make 5000 lines, and at 66 a page they need 76 pages, the last one filled in part.
    for (int i = 0; i < 400000; ++i)
        high_lines += i % 80 == 79 ? std::string("\r\n") : std::string(1, char(128 + i % 128));
    // The last stream announces 65535 columns of image data and holds 3 bytes: ESC, K, two count
    // bytes and abc are the 7 that are not printed. Its literal is split because \xff would
    // otherwise take in a, b and c as further hexadecimal digits.
    for (const hostile& h :
         {hostile{"megabytes_without_a_line_end", std::string(3 << 20, 'x'), 1, 0,
                  "quilby-render: \"in.prt\" has a line of 3145728 columns on page 1 (line 1), "
                  "wider than the page's 80: render it with --columns 3145728 or --columns "
                  "auto\n"},
          hostile{"thousands_of_form_feeds", std::string(5000, '\f'), 0, 5000, ""},
          hostile{"bytes_of_128_and_more_without_a_line_end", high_bytes, 1, 0,
                  "quilby-render: \"in.prt\" has a line of 400000 columns on page 1 (line 1), "
                  "wider than the page's 80: render it with --columns 400000 or --columns "
                  "auto\n"},
          hostile{"bytes_of_128_and_more_everywhere", high_lines, 0, 76, ""},
          hostile{"escape_sequences_announcing_huge_images",
                  "Top\x1bK\xff\xff"
                  "abc",
                  1, 1,
                  "quilby-render: \"in.prt\" ends inside an escape sequence: its last 7 "
                  "bytes are not printed\n"}}) {
        SCOPED_TRACE(h.what);
        write("in.prt", h.stream);
        // The cases share one directory; a file left by an earlier case would make a refused
        // stream look drawn.
        std::filesystem::remove(path("out.pdf"));
        run_result result = render({"in.prt", "out.pdf"});
        EXPECT_EQ(result.status, h.status) << result.output;
        EXPECT_EQ(result.output, h.message);
        run_result info = run({"pdfinfo", path("out.pdf").string()});
        // Goes by pages and not by status: the truncated stream exits with 1 and still leaves a
        // one-page document.
        if (h.pages > 0) {
            EXPECT_EQ(pages_in(info.output), h.pages) << info.output;
        } else {
            EXPECT_FALSE(std::filesystem::exists(path("out.pdf")));
        }
    }
}

}  // namespace
