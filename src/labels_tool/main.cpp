// quilby-labels: brings address lists (CSV, vCard) into QUILBY's label databases and takes
// them out again.
#include <iostream>
#include <string>
#include <vector>

#include "labels_tool/labels_tool.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::ios::sync_with_stdio(false);
    return labels_tool::run_labels_tool(
        arguments, {std::cout, std::cerr, platform::standard_error_is_terminal(), &std::cin});
}
