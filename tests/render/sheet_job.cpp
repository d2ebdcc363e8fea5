/*
 * Makes printer streams for the renderer's tests and reads back the words of a rendered PDF. For a
 * stream, it writes a database directory, a label file and a settings file, runs the program in a
 * harness session, presses the keys of a print run and collects the bytes of printer port 0. For a
 * PDF, it runs pdftotext and parses each word's box out of the output. The two halves share no
 * state.
 */
#include "sheet_job.h"

#include <cstdio>
#include <regex>

#include <sstream>

#include "platform/posix_command_runner.h"
#include "printing/print_session.h"

namespace render_test {

printed_stream print_all(const printed_job& job) {
    std::vector<core::label_record> labels;
    for (int n = 1; n <= job.labels; ++n) {
        const std::string number = std::to_string(n);
        labels.push_back(
            printing_test::make_label({"Label-" + number, "Street-" + number, "Town-" + number}));
    }
    const std::string settings = printing_test::settings_file([&](core::printer_settings& s) {
        s.label_width = std::int16_t(job.width);
        s.labels_per_line = std::int16_t(job.across);
        s.spaces_between = std::int16_t(job.spaces);
        s.label_depth = std::int16_t(job.depth);
        s.lines_between = std::int16_t(job.lines_between);
        // Styles go in from index 1, so the job's first style lands in s.line_styles[1]; snprintf
        // keeps at most 7 characters and the closing zero.
        for (std::size_t line = 0; line < job.line_styles.size(); ++line)
            std::snprintf(s.line_styles[line + 1], 8, "%s", job.line_styles[line].c_str());
    });
    const std::map<std::string, std::string> files = {
        {"dirs.qbp", printing_test::one_database_directory()},
        {"labdb0.ldb", printing_test::label_file(labels)},
        {"label.prt", settings}};
    harness::session session([files] {
        for (const auto& [name, bytes] : files) {
            std::ofstream out(name, std::ios::binary);
            out << bytes;
        }
        return shell::program_main();
    });
    session.press(kit::keys::ctrl_l);
    session.press(kit::keys::enter);
    // Changes the running program's state before the print keys. The settings returned below are
    // the text written at the start, so they do not show these changes.
    if (job.page_settings) job.page_settings(shell::state().printing);
    session.press(
        {kit::keys::escape, kit::keys::escape, harness::key_for('p'), harness::key_for('p')});
    session.press(harness::key_for('y'));
    return {session.printers().port_bytes(0), settings};
}

std::vector<placed_word> words_of(const std::string& pdf) {
    std::string output;
    platform::posix_command_runner runner;
    // A chunk may end inside a line, so the whole output is gathered before it is split.
    runner.run({"pdftotext", "-bbox", pdf, "-"},
               [&](const std::string& chunk) { output += chunk; });
    static const std::regex page_start("<page ");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<placed_word> words;
    int page = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, page_start)) ++page;
        std::smatch found;
        if (!std::regex_search(line, found, word)) continue;
        words.push_back({page, std::stod(found[1]), std::stod(found[2]), std::stod(found[3]),
                         std::stod(found[4]), found[5]});
    }
    return words;
}

}  // namespace render_test
