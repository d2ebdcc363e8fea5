#pragma once
// Label sheet jobs for the renderer's tests: a database printed by the program itself (Print
// all in the headless harness) into the bytes quilby-render cuts into labels, and the words of
// a rendered PDF with where they sit on their page.
#include <functional>
#include <string>
#include <vector>

#include "printing/printing_state.h"

namespace render_test {

struct printed_job {
    int labels = 35;  // label n has the lines "Label-n", "Street-n", "Town-n"
    int width = 26;   // of a label, in columns
    int across = 3;   // labels per line
    int spaces = 1;   // blanks after each label
    int depth = 6;    // lines of a label
    int lines_between = 0;
    std::vector<std::string> line_styles = {};  // of lines 1, 2 ... ("D", "BT" ...)
    // Changes the page settings before the job (paged output, header lines).
    std::function<void(printing::printing_state&)> page_settings = {};
};

// The bytes Print all sends to the printer, and "label.prt" as it was printed with.
struct printed_stream {
    std::string bytes;
    std::string settings;
};
printed_stream print_all(const printed_job& job);

// A word of a PDF page and its box, in points from the page's top left corner.
struct placed_word {
    int page = 0;  // from 1
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::string text;
};
// Every word of the PDF as pdftotext -bbox finds it.
std::vector<placed_word> words_of(const std::string& pdf);

}  // namespace render_test
