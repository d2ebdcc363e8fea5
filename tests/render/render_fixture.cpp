/*
 * Builds printer streams for sheets of labels, works out where their text should land, and runs
 * the renderer as a separate process. formatted_stream and placed_lines read the same sheet and
 * share one geometry, six lines to a label and width plus spaces from one label to the next, so a
 * change to one needs the same change in the other. render wraps its arguments in an env command
 * line and hands it to run, which gathers output and exit status.
 */
#include "render_fixture.h"

#include <cstdlib>
#include <sstream>

#include "platform/posix_command_runner.h"
#include "support/file_bytes.h"

namespace render_test {

std::string formatted_stream(const label_sheet& sheet) {
    std::string bytes = "\x1b@";
    // across has to be at least 1, or this loop never advances.
    for (std::size_t first = 0; first < sheet.labels.size(); first += sheet.across) {
        for (int line = 0; line < 6; ++line) {
            for (std::size_t label = first;
                 label < first + sheet.across && label < sheet.labels.size(); ++label) {
                const std::vector<std::string>& lines = sheet.labels[label];
                std::string text = line < int(lines.size()) ? lines[line] : "";
                // Pads to the next label's column, and cuts a longer text, which placed_lines
                // would still list whole.
                text.resize(sheet.width + sheet.spaces, ' ');
                // E and F are hexadecimal digits, so they stand in literals of their own, apart
                // from \x1b. The codes are added after the padding and take no columns.
                bytes += line == 0 ? "\x1b"
                                     "E" +
                                         text +
                                         "\x1b"
                                         "F"
                                   : text;
            }
            bytes += "\r\n";
        }
    }
    return bytes;
}

std::vector<placed_line> placed_lines(const label_sheet& sheet) {
    std::vector<placed_line> placed;
    for (std::size_t label = 0; label < sheet.labels.size(); ++label) {
        const int row = int(label) / sheet.across;
        const int column = (int(label) % sheet.across) * (sheet.width + sheet.spaces);
        for (std::size_t line = 0; line < sheet.labels[label].size(); ++line) {
            if (!sheet.labels[label][line].empty())
                placed.push_back({row * 6 + int(line), column, sheet.labels[label][line]});
        }
    }
    return placed;
}

void render_fixture::write(const std::string& name, const std::string& bytes) const {
    support::write_file_bytes(path(name), bytes);
}

std::string render_fixture::read(const std::string& name) const {
    return support::file_bytes(path(name));
}

run_result render_fixture::render(const std::vector<std::string>& arguments,
                                  const std::filesystem::path& path_first,
                                  const std::vector<std::string>& settings) const {
    // env changes to the scratch directory, so arguments can be bare file names. A later
    // assignment replaces an earlier one, which lets settings override PAPERSIZE.
    std::vector<std::string> argv = {"env", "-C", path("").string(), "PAPERSIZE=letter"};
    argv.insert(argv.end(), settings.begin(), settings.end());
    if (!path_first.empty()) {
        const char* search = std::getenv("PATH");
        // With no PATH to append, the colon is left out too, since an empty entry would mean the
        // current directory.
        argv.push_back("PATH=" + path_first.string() + (search ? std::string(":") + search : ""));
    }
    argv.push_back(QUILBY_RENDER_BINARY);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run(argv);
}

run_result render_fixture::run(const std::vector<std::string>& argv) {
    platform::posix_command_runner runner;
    run_result result;
    platform::command_result ran =
        runner.run(argv, [&](const std::string& chunk) { result.output += chunk; });
    result.started = ran.started;
    result.status = ran.exit_status;
    return result;
}

}  // namespace render_test
