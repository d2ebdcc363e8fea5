#include "render/renderer.h"

#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "render/label_layout_file.h"
#include "render/output_file.h"
#include "render/page_writer.h"
#include "render/render_options.h"
#include "render/stream_interpreter.h"

namespace render {

namespace {

constexpr const char* settings_file_name = "label.prt";
constexpr const char* spooler_program = "lp";
constexpr int picture_resolution = 100;  // dots per inch
constexpr std::size_t read_chunk_size = 64 * 1024;

constexpr int status_done = 0;
constexpr int status_failed = 1;
constexpr int status_usage = 2;

// Says why the run failed and gives its exit status.
int fail(render_environment& environment, const std::string& why) {
    environment.errors << "quilby-render: " << why << '\n';
    return status_failed;
}

std::string input_name(const render_options& options) {
    return options.input == "-" ? std::string("standard input") : '"' + options.input + '"';
}

// The input as a stream: standard input, or the file opened into `file`.
std::istream* open_input(const render_options& options, render_environment& environment,
                         std::ifstream& file, std::string& error) {
    if (options.input == "-") return &environment.standard_input;
    std::error_code ignored;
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

drawn_stream draw_stream(std::istream& input, const render_options& options, page_writer& writer) {
    drawn_stream drawn;
    stream_interpreter interpreter(options.format, [&](printed_page&& page) {
        if (page.number > most_pages) {
            drawn.error = input_name(options) + " makes more than " + std::to_string(most_pages) +
                          " pages: it is not a print job";
            return false;
        }
        return writer.add(page, drawn.error);
    });
    std::vector<char> chunk(read_chunk_size);
    while (!interpreter.stopped() && input) {
        input.read(chunk.data(), std::streamsize(chunk.size()));
        interpreter.feed(std::string_view(chunk.data(), std::size_t(input.gcount())));
    }
    if (input.bad() && drawn.error.empty()) drawn.error = "cannot read " + input_name(options);
    drawn.end = interpreter.finish();
    return drawn;
}

int send_to_spooler(const std::filesystem::path& pdf, render_environment& environment) {
    platform::command_result result = environment.runner.run(
        {spooler_program, pdf.string()},
        [&](const std::string& chunk) { environment.standard_output << chunk; });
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

// Removes the temporary PDF of --print when the run ends.
struct removed_at_end {
    std::filesystem::path path;
    ~removed_at_end() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove(path, ignored);
    }
};

int render(const render_options& options, render_environment& environment) {
    page_look look;
    look.format = options.format;
    look.sheet = sheet_for(options.paper, options.format);
    look.cut_lines = options.cut_lines;
    std::string error;
    if (options.cut_lines) {
        if (!read_label_layout(environment.settings_directory / settings_file_name, look.layout,
                               error)) {
            return fail(environment, error);
        }
        if (std::string fault = label_layout_fault(look.layout); !fault.empty()) {
            return fail(environment, std::string("\"") + settings_file_name + "\": " + fault);
        }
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
    std::unique_ptr<page_writer> writer =
        options.print || options.kind == output_kind::pdf
            ? make_pdf_writer(output, look, error)
            : make_png_writer(output, look, picture_resolution, error);
    if (!writer) return fail(environment, error);

    drawn_stream drawn = draw_stream(*input, options, *writer);
    if (!drawn.error.empty()) return fail(environment, drawn.error);
    if (drawn.end.overfull_page > 0) {
        return fail(environment, input_name(options) + " overprints page " +
                                     std::to_string(drawn.end.overfull_page) + " beyond " +
                                     std::to_string(most_glyphs_per_cell) +
                                     " characters a place: it is not a print job");
    }
    if (drawn.end.pages == 0) {
        return fail(environment, input_name(options) + " prints nothing: no page to draw");
    }
    if (!writer->finish(error)) return fail(environment, error);
    int status = status_done;
    if (options.print) status = send_to_spooler(output, environment);
    if (drawn.end.unfinished_escape_bytes > 0) {
        status =
            fail(environment, input_name(options) + " ends inside an escape sequence: its last " +
                                  std::to_string(drawn.end.unfinished_escape_bytes) +
                                  " bytes are not printed");
    }
    return status;
}

}  // namespace

int run_renderer(std::span<const std::string> arguments, render_environment& environment) {
    render_options options;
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
    return render(options, environment);
}

}  // namespace render
