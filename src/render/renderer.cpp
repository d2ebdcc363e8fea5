/*
 * Turns a printer stream into a PDF, PNG pictures or a print job, or lists the label sheet
 * templates; run_renderer parses the arguments and render_job picks the path. render_pages may
 * read the input twice, first to measure its widest line, then through stream_interpreter into a
 * page_writer. render_sheets sends the pages through a label_cutter instead, and the cut labels
 * into a sheet_document. Both prepare settings, sizes and fonts before they draw, and finish the
 * output only after the stream has passed the checks. To print, they draw a temporary PDF, hand it
 * on and remove it.
 */
#include "render/renderer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "render/cups_printing.h"
#include "render/label_cutter.h"
#include "render/label_layout_file.h"
#include "render/output_file.h"
#include "render/page_writer.h"
#include "render/render_options.h"
#include "render/sheet_document.h"
#include "render/sheet_templates.h"
#include "render/stream_interpreter.h"
#include "render/system_paper.h"

namespace render {

namespace {

constexpr const char* settings_file_name = "label.prt";
constexpr const char* spooler_program = "lp";
constexpr int picture_resolution = 100;  // dots per inch
constexpr std::size_t read_chunk_size = 64 * 1024;
constexpr int most_columns = 255;  // a page can be made this wide
// The first pass of --columns auto lets lines run this far to measure them.
constexpr int most_measured_columns = 1 << 20;
// The lines of a label that can hold text: the formatter prints six.
constexpr int label_text_lines = 6;
// The size the face is measured at before the text of a sheet is sized.
constexpr double trial_column_width = 10;

constexpr int status_done = 0;
constexpr int status_failed = 1;
constexpr int status_usage = 2;

// Says why the run failed and gives its exit status.
int fail(render_environment& environment, const std::string& why) {
    environment.errors << "quilby-render: " << why << '\n';
    return status_failed;
}

// For messages only: a file's name gets quotes around it, so the result is no path to open.
std::string input_name(const render_options& options) {
    return options.input == "-" ? std::string("standard input") : '"' + options.input + '"';
}

// The input as a stream: standard input, or the file opened into `file`.
std::istream* open_input(const render_options& options, render_environment& environment,
                         std::ifstream& file, std::string& error) {
    // The pointer returned refers to the environment's stream or to the caller's `file`, so `file`
    // has to live as long as the reading goes on.
    if (options.input == "-") return &environment.standard_input;
    std::error_code ignored;
    // On Linux a directory can be opened for reading and only the read fails, so it is turned away
    // first. If this test itself fails, as for a missing file, it counts as "no directory" and the
    // open below reports the trouble.
    if (std::filesystem::is_directory(options.input, ignored)) {
        error = input_name(options) + " is a directory, not a printer stream";
        return nullptr;
    }
    file.open(options.input, std::ios::binary);
    if (!file) {
        error = "cannot read " + input_name(options);
        return nullptr;
    }
    return &file;
}

// Feeds the whole input through the interpreter into the writer.
struct drawn_stream {
    stream_end end;
    std::string error;  // set when the input or the output failed
};

// The page callback writes its reason into drawn.error and returns false to ask for a stop.
// Callers look at `error` before `end`, because finish() is called here even after a failure.
drawn_stream draw_stream(std::istream& input, const render_options& options, page_writer& writer) {
    drawn_stream drawn;
    stream_interpreter interpreter(
        options.format,
        [&](printed_page&& page) {
            // Page 10000 is still drawn and page 10001 ends the run, so a stream that is no print
            // job cannot go on filling the output.
            if (page.number > most_pages) {
                drawn.error = input_name(options) + " makes more than " +
                              std::to_string(most_pages) + " pages: it is not a print job";
                return false;
            }
            return writer.add(page, drawn.error);
        },
        line_overflow::refuse);
    std::vector<char> chunk(read_chunk_size);
    while (!interpreter.stopped() && input) {
        // A short last read sets the fail bit although it delivered bytes, so gcount() bytes are
        // fed before the loop tests the stream again. An input of 150000 bytes arrives as 65536,
        // 65536 and 18928.
        input.read(chunk.data(), std::streamsize(chunk.size()));
        interpreter.feed(std::string_view(chunk.data(), std::size_t(input.gcount())));
    }
    // The end of the input sets the fail bit too, so only bad() tells of a read error. A reason
    // the callback has already given is kept.
    if (input.bad() && drawn.error.empty()) drawn.error = "cannot read " + input_name(options);
    drawn.end = interpreter.finish();
    return drawn;
}

// The job's title in the printer queue: as asked, else the input's name.
std::string printed_title(const render_options& options) {
    if (!options.title.empty()) return options.title;
    // Only the last part of the path is used: "jobs/week12.prt" becomes "week12.prt".
    return options.input == "-" ? std::string("standard input")
                                : std::filesystem::path(options.input).filename().string();
}

// The label layout of "label.prt" in the settings directory, checked.
bool read_layout(render_environment& environment, label_layout& layout, std::string& error) {
    if (!read_label_layout(environment.settings_directory / settings_file_name, layout, error)) {
        return false;
    }
    // The fault comes without the file's name, which is put in front here. Callers may use
    // `layout` only after a true result.
    if (std::string fault = label_layout_fault(layout); !fault.empty()) {
        error = std::string("\"") + settings_file_name + "\": " + fault;
        return false;
    }
    return true;
}

// Why the stream is no print job, or empty.
std::string stream_fault(const stream_end& end, const render_options& options) {
    // Zero means that no page was overfull; other values are the page's number as shown to the
    // user.
    if (end.overfull_page > 0) {
        return input_name(options) + " overprints page " + std::to_string(end.overfull_page) +
               " beyond " + std::to_string(most_glyphs_per_cell) +
               " characters a place: it is not a print job";
    }
    return {};
}

// A stream cut off inside an escape sequence is drawn, but the run fails.
int unfinished_escape(const stream_end& end, const render_options& options,
                      render_environment& environment, int status) {
    // This runs last, when the output is finished and perhaps printed, so the result stays and
    // only the exit status changes. After a printing failure with bytes left over, both messages
    // appear.
    if (end.unfinished_escape_bytes == 0) return status;
    return fail(environment, input_name(options) + " ends inside an escape sequence: its last " +
                                 std::to_string(end.unfinished_escape_bytes) +
                                 " bytes are not printed");
}

// The PDF to the printer: through the print service, or lp where the program has no libcups.
int send_to_printer(const std::filesystem::path& pdf, const render_options& options,
                    render_environment& environment) {
    if (cups_available()) {
        std::string report, error;
        if (!print_file({options.destination, pdf, printed_title(options)}, report, error)) {
            return fail(environment, error);
        }
        environment.standard_output << report;
        return status_done;
    }
    // The options come first and the file last: lp -t TITLE -d QUEUE FILE. Without a destination
    // -d is left out, and lp takes its default queue.
    std::vector<std::string> command = {spooler_program, "-t", printed_title(options)};
    if (!options.destination.empty()) command.insert(command.end(), {"-d", options.destination});
    command.push_back(pdf.string());
    platform::command_result result = environment.runner.run(
        command, [&](const std::string& chunk) { environment.standard_output << chunk; });
    // The exit status means something only if the program ran, so `started` is tested first.
    if (!result.started) {
        return fail(environment,
                    std::string("cannot start the spooler \"") + spooler_program + "\"");
    }
    if (result.exit_status != 0) {
        return fail(environment, std::string("the spooler \"") + spooler_program +
                                     "\" failed (exit status " +
                                     std::to_string(result.exit_status) + ")");
    }
    return status_done;
}

// Removes a temporary file when the run ends.
struct removed_at_end {
    std::filesystem::path path;
    ~removed_at_end() {
        // The overload with an error code reports a failed removal there instead of throwing,
        // which a destructor must not do. An empty path means that no temporary file was needed.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove(path, ignored);
    }
};

// The paper pages are drawn on: as asked, else the printer's with --print, else the system's.
std::optional<paper_size> chosen_paper(const render_options& options, std::string& error) {
    if (options.paper) return options.paper;
    if (options.print && cups_available()) return queue_paper(options.destination, error);
    return system_paper();
}

// The whole input read once to find its widest line (standard input is kept in `copy` for the
// drawing pass); the columns the page needs, or 0 (and why in `error`).
int widest_line(const render_options& options, render_environment& environment,
                const std::filesystem::path& copy, std::string& error) {
    std::ifstream file;
    std::istream* input = open_input(options, environment, file, error);
    if (!input) return 0;
    std::ofstream kept;
    // Standard input can be read only once, so its bytes are kept while they are measured. For a
    // named file `copy` is empty and nothing is written.
    if (!copy.empty()) kept.open(copy, std::ios::binary);
    // The page length is the same as in the drawing pass, but the finished pages are dropped and
    // the columns are wide enough to measure lines that the page itself could not hold.
    stream_interpreter measure(
        {.columns = most_measured_columns, .page_lines = options.format.page_lines},
        [](printed_page&&) { return true; });
    std::vector<char> chunk(read_chunk_size);
    while (!measure.stopped() && *input) {
        input->read(chunk.data(), std::streamsize(chunk.size()));
        const std::string_view bytes(chunk.data(), std::size_t(input->gcount()));
        measure.feed(bytes);
        if (kept.is_open()) kept.write(bytes.data(), std::streamsize(bytes.size()));
    }
    // The flush pushes the buffered end of the copy to the file, which the drawing pass opens
    // next, and brings out write errors that buffering had hidden until now.
    if (input->bad() || (!copy.empty() && !kept.flush())) {
        error = "cannot read " + input_name(options);
        return 0;
    }
    const int widest = measure.finish().widest_line;
    if (widest > most_columns) {
        error = input_name(options) + " has a line of " + std::to_string(widest) +
                " columns, more than the " + std::to_string(most_columns) +
                " a page can take: it is not a page of labels";
        return 0;
    }
    // The measured width can only widen the page: with 80 columns set, a widest line of 100 gives
    // 100, and one of 60 gives 80. An input without text therefore gives the set columns and not
    // the 0 that means failure.
    return std::max(widest, options.format.columns);
}

// Takes its own copy of the options, since the measuring pass changes the columns and the input.
// The order of the local objects matters, as they are destroyed in reverse: the writer goes before
// the temporary PDF is removed and before the fonts it was given, and the input is closed before
// its kept copy is deleted.
int render_pages(render_options options, render_environment& environment) {
    std::string error;
    removed_at_end kept_input;
    if (options.auto_columns) {
        if (options.input == "-") kept_input.path = unused_temporary_path(".prt");
        const int columns = widest_line(options, environment, kept_input.path, error);
        if (columns == 0) return fail(environment, error);
        options.format.columns = columns;
        // The first pass has used up standard input, so from here on the copy is the input and is
        // opened like any named file.
        if (!kept_input.path.empty()) options.input = kept_input.path.string();
    }
    std::optional<paper_size> paper = chosen_paper(options, error);
    if (!paper) return fail(environment, error);
    page_look look;
    look.format = options.format;
    // The columns must be settled by now: the sheet is computed from them, and the fonts are
    // loaded at the sheet's column width.
    look.sheet = sheet_for(*paper, options.format);
    look.cut_lines = options.cut_lines;
    if (options.cut_lines && !read_layout(environment, look.layout, error)) {
        return fail(environment, error);
    }
    std::unique_ptr<glyph_fonts> fonts = glyph_fonts::load(look.sheet.column_width, error);
    if (!fonts) return fail(environment, error);
    look.fonts = fonts.get();

    std::ifstream file;
    std::istream* input = open_input(options, environment, file, error);
    if (!input) return fail(environment, error);

    removed_at_end temporary;
    std::filesystem::path output = options.output;
    if (options.print) output = temporary.path = unused_temporary_path(".pdf");
    // A print job is drawn as a PDF whatever `kind` says.
    std::unique_ptr<page_writer> writer =
        options.print || options.kind == output_kind::pdf
            ? make_pdf_writer(output, look, error)
            : make_png_writer(output, look, picture_resolution, error);
    if (!writer) return fail(environment, error);

    drawn_stream drawn = draw_stream(*input, options, *writer);
    if (!drawn.error.empty()) return fail(environment, drawn.error);
    if (drawn.end.overwide_page > 0) {
        return fail(environment,
                    input_name(options) + " has a line of " +
                        std::to_string(drawn.end.overwide_columns) + " columns on page " +
                        std::to_string(drawn.end.overwide_page) + " (line " +
                        std::to_string(drawn.end.overwide_line + 1) + "), wider than the page's " +
                        std::to_string(options.format.columns) + ": render it with --columns " +
                        std::to_string(drawn.end.overwide_columns) + " or --columns auto");
    }
    if (std::string fault = stream_fault(drawn.end, options); !fault.empty()) {
        return fail(environment, fault);
    }
    if (drawn.end.pages == 0) {
        return fail(environment, input_name(options) + " prints nothing: no page to draw");
    }
    if (!writer->finish(error)) return fail(environment, error);
    int status = status_done;
    // The temporary PDF is removed when this function returns, so it has to be handed over here,
    // after finish() has completed it.
    if (options.print) status = send_to_printer(output, options, environment);
    return unfinished_escape(drawn.end, options, environment, status);
}

// The label count adds up the grids of the sheet: one of 3 across by 10 down and one of 2 by 1
// make 32 labels. A template without a description leaves out that column.
std::string sheet_summary(const sheet_template& sheet) {
    std::string line = sheet.name();
    if (!sheet.description.empty()) line += "  " + sheet.description;
    int labels = 0;
    for (const label_grid& grid : sheet.grids)
        labels += grid.across * grid.down;
    line += "  (" + (sheet.paper_id.empty() ? std::string("no paper") : sheet.paper_id) + ", " +
            std::to_string(labels) + " labels)";
    return line;
}

int list_sheets(const render_options& options, render_environment& environment) {
    std::vector<sheet_template> templates;
    std::string error;
    if (!load_templates(options.templates_file, templates, error)) return fail(environment, error);
    // The result points to elements of `templates`, which therefore has to stay alive and
    // unchanged until the list is written.
    const std::vector<const sheet_template*> found =
        templates_matching(templates, options.list_word);
    if (found.empty()) {
        return fail(environment,
                    "no label sheet's name or description holds \"" + options.list_word + "\"");
    }
    for (const sheet_template* sheet : found)
        environment.standard_output << sheet_summary(*sheet) << '\n';
    return status_done;
}

// The template the user named, checked and laid out.
std::optional<sheet_layout> chosen_sheet(const render_options& options, std::string& error) {
    std::vector<sheet_template> templates;
    if (!load_templates(options.templates_file, templates, error)) return std::nullopt;
    const sheet_template* found = find_template(templates, options.sheet);
    if (!found) {
        error = "there is no label sheet \"" + options.sheet +
                "\" (quilby-render --list-sheets WORD finds one by its brand, part or use)";
        return std::nullopt;
    }
    std::optional<sheet_layout> layout = lay_out_sheet(*found, error);
    // `start` counts cells from 1, so on a sheet of 30 labels 30 is accepted and 31 refused. With
    // a start of 1 or more, a layout without cells is refused as well, which size_text relies on
    // when it takes the first cell.
    if (layout && options.start > int(layout->cells.size())) {
        error = "--start " + std::to_string(options.start) + ": the sheet \"" + layout->name +
                "\" has " + std::to_string(layout->cells.size()) + " labels";
        return std::nullopt;
    }
    return layout;
}

// The printed columns sized so that every line of a label, each glyph with all of its face's
// height, fits the cell's text box; or why they cannot. `trial` gives the face's proportions.
bool size_text(const label_layout& layout, const sheet_layout& sheet, const glyph_fonts& trial,
               double trial_width, sheet_look& look, std::string& error) {
    const sheet_cell& cell = sheet.cells.front();
    look.label_columns = layout.width;
    // A deeper label still gets text on its first six lines only, so the lines beyond them take no
    // room in the block.
    look.label_lines = std::min(layout.depth, label_text_lines);
    const double line_share = double(columns_per_inch) / lines_per_inch;  // line to column
    // The block of lines, in widths of a column: the first line's ascent, the lines between,
    // the last line's descent.
    const double block =
        (trial.ascent() + trial.descent()) / trial_width + (look.label_lines - 1) * line_share;
    // The tighter of the two directions decides. A text box of 180 by 72 with 36 columns and a
    // block of 9 allows 180 / 36 = 5 across and 72 / 9 = 8 down, so the column is 5 wide and the
    // block 45 high.
    look.column_width = std::min(cell.text_width / look.label_columns, cell.text_height / block);
    look.line_height = look.column_width * line_share;
    look.ascent = trial.ascent() / trial_width * look.column_width;
    look.block_height = block * look.column_width;
    const double size = text_size(look);
    if (size >= least_text_size) return true;
    // Dividing by the size for a width of 1 relies on the font size growing in proportion to the
    // column width.
    const double least_width = least_text_size / font_size_for(1);  // a column at that size
    const int most_columns_readable = int(cell.text_width / least_width);
    // Solves the block's formula for the number of lines: the bracket takes the ascent and descent
    // off the height, and the 1 is the first line. With a height of 72, a least width of 4 and the
    // shares above, (18 - 1.5) / 1.5 = 11, so 12 lines fit.
    const int most_lines_readable =
        1 + int((cell.text_height / least_width - (block - (look.label_lines - 1) * line_share)) /
                line_share);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.1f", size);
    error = "the labels of \"" + std::string(settings_file_name) + "\" (" +
            std::to_string(look.label_columns) + " columns by " + std::to_string(look.label_lines) +
            " lines) would be set in " + shown + " point type on \"" + sheet.name +
            "\", below the " + std::to_string(int(least_text_size)) +
            " points that can be read: make the label width at most " +
            std::to_string(most_columns_readable) + " columns and the depth at most " +
            std::to_string(most_lines_readable) +
            " lines in the printer settings, or choose a larger label";
    return false;
}

// What was wrong with a stream cut into labels, or empty.
std::string cut_fault(const stream_end& end, const label_cutter& cutter, const label_layout& layout,
                      const render_options& options) {
    const std::string mismatch = input_name(options) + " does not match the label layout of \"" +
                                 settings_file_name + "\": ";
    const std::string advice =
        ". Render it beside the printer settings it was printed with (or with the Header Lines "
        "it was paged with, --header-lines N)";
    // A line wider than a row of labels is told first, then the cutter's own fault, both with the
    // advice on settings. The stream's fault comes last and without it.
    if (end.overwide_page > 0) {
        return mismatch + "page " + std::to_string(end.overwide_page) + ", line " +
               std::to_string(end.overwide_line + 1) + " is " +
               std::to_string(end.overwide_columns) +
               " columns wide, wider than a row of labels (the layout: " +
               layout_description(layout) + ")" + advice;
    }
    if (!cutter.fault().empty()) return mismatch + cutter.fault() + advice;
    return stream_fault(end, options);
}

// `look` holds plain pointers to the sheet and the fonts, so both are declared before the document
// and outlive it.
int render_sheets(const render_options& options, render_environment& environment) {
    std::string error;
    label_layout layout;
    if (!read_layout(environment, layout, error)) return fail(environment, error);
    std::optional<sheet_layout> sheet = chosen_sheet(options, error);
    if (!sheet) return fail(environment, error);
    sheet_look look{.sheet = &*sheet, .start = options.start, .outlines = options.outlines};
    // The text size depends on the proportions of the face, and those are known only from loaded
    // fonts. The face is therefore loaded twice: at the trial width to measure it, then at the
    // width that size_text found.
    std::unique_ptr<glyph_fonts> trial = glyph_fonts::load(trial_column_width, error);
    if (!trial) return fail(environment, error);
    if (!size_text(layout, *sheet, *trial, trial_column_width, look, error)) {
        return fail(environment, error);
    }
    std::unique_ptr<glyph_fonts> fonts = glyph_fonts::load(look.column_width, error);
    if (!fonts) return fail(environment, error);
    look.fonts = fonts.get();

    std::ifstream file;
    std::istream* input = open_input(options, environment, file, error);
    if (!input) return fail(environment, error);
    removed_at_end temporary;
    std::filesystem::path output = options.output;
    if (options.print) output = temporary.path = unused_temporary_path(".pdf");
    std::unique_ptr<sheet_document> document = sheet_document::open(output, look, error);
    if (!document) return fail(environment, error);

    long long labels = 0;
    std::string placing_error;
    label_cutter cutter(layout, options.header_lines, [&](cut_label&& label) {
        ++labels;
        return document->add(std::move(label), placing_error);
    });
    stream_interpreter interpreter(
        {.columns = std::max(row_columns(layout), 1), .page_lines = options.format.page_lines},
        [&](printed_page&& page) { return cutter.take(page); }, line_overflow::refuse);
    std::vector<char> chunk(read_chunk_size);
    while (!interpreter.stopped() && *input) {
        input->read(chunk.data(), std::streamsize(chunk.size()));
        interpreter.feed(std::string_view(chunk.data(), std::size_t(input->gcount())));
    }
    if (input->bad()) return fail(environment, "cannot read " + input_name(options));
    const stream_end end = interpreter.finish();
    // Checked before cut_fault, because a label that could not be placed ends the reading early,
    // and the real cause should not be hidden behind a complaint about the layout.
    if (!placing_error.empty()) return fail(environment, placing_error);
    if (std::string fault = cut_fault(end, cutter, layout, options); !fault.empty()) {
        return fail(environment, fault);
    }
    // A failure here is told through placing_error, which the label callback fills. The count of
    // labels is tested only after this call.
    if (!cutter.finish()) return fail(environment, placing_error);
    if (labels == 0) return fail(environment, input_name(options) + " prints no label");
    if (!document->finish(error)) return fail(environment, error);
    int status = status_done;
    if (options.print) status = send_to_printer(output, options, environment);
    return unfinished_escape(end, options, environment, status);
}

}  // namespace

int run_renderer(std::span<const std::string> arguments, render_environment& environment) {
    render_options options;
    // A wrong command line prints the usage to the error stream and gives status 2, while --help
    // prints it to standard output and succeeds.
    if (std::string wrong = parse_render_options(arguments, options); !wrong.empty()) {
        environment.errors << "quilby-render: " << wrong << '\n' << render_usage;
        return status_usage;
    }
    if (options.help) {
        environment.standard_output << render_usage;
        return status_done;
    }
    if (options.version) {
        environment.standard_output << "quilby-render " << QUILBY_VERSION << '\n';
        return status_done;
    }
    return render_job(options, environment);
}

int render_job(const render_options& options, render_environment& environment) {
    // The order settles what wins when several are set: listing goes before a named sheet, and a
    // named sheet before plain pages.
    if (options.list_sheets) return list_sheets(options, environment);
    if (!options.sheet.empty()) return render_sheets(options, environment);
    return render_pages(options, environment);
}

}  // namespace render
