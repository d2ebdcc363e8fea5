#pragma once
// Finds the help file and reads it into memory: first in the current directory, then beside
// the executable, where the build puts it, then in the data directory of an installed tree
// (share/quilby beside the executable's bin directory).
#include <optional>
#include <string>

namespace ui {

enum class help_source_status { read, not_found, too_large };

struct help_source {
    help_source_status status = help_source_status::not_found;
    std::string bytes;
};

// A help file larger than this is not one the program can use.
constexpr std::size_t help_file_size_limit = 4 * 1024 * 1024;

help_source read_help_source(const std::string& file_name);

}  // namespace ui
