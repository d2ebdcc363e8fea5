/*
 * Reads a regular file in chunks from an offset to its end. An offset past the end gives an empty
 * string, not nullopt.
 */
#include "files/file_bytes.h"

#include <cstdio>

#include "files/data_file.h"

namespace files {

std::optional<std::string> read_file_bytes(const std::string& name, long long offset) {
    file_handle file = open_existing_file(name, "rb");
    if (!file || std::fseek(file.get(), long(offset), SEEK_SET) != 0) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, got);
    // fread returns 0 both at the end and on an error; only this check tells them apart.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace files
