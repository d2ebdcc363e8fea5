#pragma once
// The command line of the renderer.
#include <optional>
#include <span>
#include <string>

#include "render/page_model.h"
#include "render/sheet_geometry.h"

namespace render {

enum class output_kind { pdf, png };

struct render_options {
    std::string input;   // "-" for standard input
    std::string output;  // empty with `print`
    output_kind kind = output_kind::pdf;
    page_format format;
    bool auto_columns = false;        // --columns auto: the page as wide as the widest row
    std::optional<paper_size> paper;  // none: the system's paper (or the printer's)
    bool cut_lines = false;
    bool print = false;
    std::string destination;  // -d: the printer queue
    std::string title;        // the job's name in the printer queue; empty: the input's name
    // Label sheets.
    std::string sheet;           // "BRAND PART" of a template; empty: pages as printed
    int start = 1;               // the first cell of the first sheet that gets a label
    bool outlines = false;       // draw each label's edge
    int header_lines = 0;        // the header lines of paged output, skipped after each page
    std::string templates_file;  // the user's own template file
    bool list_sheets = false;
    std::string list_word;  // what the listed templates hold
    bool help = false;
    bool version = false;
};

extern const char* const render_usage;

// Fills `options` from the arguments after the program name; returns why they are wrong, or
// an empty string.
std::string parse_render_options(std::span<const std::string> arguments, render_options& options);

}  // namespace render
