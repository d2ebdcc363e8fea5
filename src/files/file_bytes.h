#pragma once
// Reading a data file whole (or from an offset to its end).
#include <optional>
#include <string>

namespace files {

// The bytes of the regular file from `offset` on; empty when it cannot be opened or read.
std::optional<std::string> read_file_bytes(const std::string& name, long long offset = 0);

}  // namespace files
