#pragma once
// quilby-labels: lists the databases of a QUILBY directory, imports CSV and vCard files into
// them, and exports them again.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace labels_tool {

constexpr int exit_success = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

struct tool_streams {
    std::ostream& out;
    std::ostream& err;
    bool err_is_terminal = false;
    std::istream* in = nullptr;  // what "-" reads; none: it cannot be read
};

// Runs one command line (without the program's name) and gives the exit status. Works in the
// directory -C names, and goes back to the directory it was started in before it returns.
int run_labels_tool(const std::vector<std::string>& arguments, tool_streams streams);

}  // namespace labels_tool
