/*
 * Reads and writes whole files through binary streams, so no byte is translated; writing replaces
 * whatever the file held before.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace support {

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace support
