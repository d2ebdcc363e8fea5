/*
 * Creates a uniquely named directory by handing a template path to mkdtemp, and throws when that
 * fails.
 */
#include "harness/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace harness {

std::filesystem::path make_temp_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quilby-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create a temporary directory");
    return std::filesystem::path(name.data());
}

}  // namespace harness
