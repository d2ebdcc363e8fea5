/*
 * mkdtemp picks an unused name and creates the directory in one step, so tests running at once do
 * not share one.
 */
#include "support/temp_directory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace support {

temp_directory::temp_directory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilby-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = name.data();
}

temp_directory::~temp_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace support
