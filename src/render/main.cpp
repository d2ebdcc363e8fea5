// quilby-render: draws a captured printer stream as the printer would print it, to PDF or PNG,
// or sends it to the system's spooler.
#include <iostream>
#include <string>
#include <vector>

#include "platform/posix_command_runner.h"
#include "render/glyph_fonts.h"
#include "render/renderer.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    platform::posix_command_runner runner;
    render::render_environment environment{std::cin, std::cout, std::cerr, runner, "."};
    const int status = render::run_renderer(arguments, environment);
    render::release_font_caches();
    return status;
}
