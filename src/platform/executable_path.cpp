/*
 * Follows the /proc/self/exe link and drops the file name; a failed lookup yields an empty path,
 * not an exception.
 */
#include "platform/executable_path.h"

#include <system_error>

namespace platform {

std::filesystem::path executable_directory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable.parent_path();
}

}  // namespace platform
