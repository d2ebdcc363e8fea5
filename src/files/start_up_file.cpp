#include "files/start_up_file.h"

#include <filesystem>
#include <system_error>

#include "files/data_file.h"
#include "files/file_bytes.h"

namespace files {

std::optional<std::string> read_or_create(const std::string& name, std::string_view defaults) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::symlink_status(name, error).type();
    // Only a name that is free gets the default file: an existing file that cannot be opened
    // for writing (read-only, say) is still read, never replaced.
    if (type == fs::file_type::not_found) {
        replace_file(name, defaults);
        return std::string(defaults);
    }
    if (type == fs::file_type::none) return std::nullopt;
    return read_file_bytes(name);
}

}  // namespace files
