#pragma once
#include <filesystem>

namespace harness {

// A new, empty directory under the system's temporary directory.
std::filesystem::path make_temp_dir();

}  // namespace harness
