#pragma once
// Where the running program's executable lies, so that files built beside it (the help
// file) are found wherever the program is started.
#include <filesystem>

namespace platform {

// The directory of the running executable; empty when the system does not tell.
std::filesystem::path executable_directory();

}  // namespace platform
