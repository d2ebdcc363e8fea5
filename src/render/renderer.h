#pragma once
// One run of the renderer: options, the stream in, pages out to a file or to the spooler.
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>

#include "platform/services.h"
#include "render/render_options.h"

namespace render {

struct render_environment {
    std::istream& standard_input;
    std::ostream& standard_output;  // the spooler's own messages go here
    std::ostream& errors;
    platform::command_runner& runner;
    std::filesystem::path settings_directory;  // where "label.prt" is looked for
};

// The most pages one run draws: more means the stream is not a print job.
constexpr int most_pages = 10000;

// Returns the exit status: 0 done, 1 the input, output, settings or spooler failed, 2 the
// command line is wrong.
int run_renderer(std::span<const std::string> arguments, render_environment& environment);

// The same run with its options already made (by a program that draws its own stream): the
// options are taken as they are, as a checked command line would give them.
int render_job(const render_options& options, render_environment& environment);

}  // namespace render
