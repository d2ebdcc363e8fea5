#pragma once
// The command line of the renderer.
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
    paper_size paper = paper_size::letter;
    bool cut_lines = false;
    bool print = false;
    bool help = false;
    bool version = false;
};

extern const char* const render_usage;

// Fills `options` from the arguments after the program name; returns why they are wrong, or
// an empty string.
std::string parse_render_options(std::span<const std::string> arguments, render_options& options);

}  // namespace render
