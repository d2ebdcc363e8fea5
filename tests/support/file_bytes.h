#pragma once
// Whole files as bytes, for tests that set up a directory and check what lands in it.
#include <filesystem>
#include <string>

namespace support {

// Every byte of the file; empty when it cannot be read.
std::string file_bytes(const std::filesystem::path& file);

// Makes `bytes` the whole of the file.
void write_file_bytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace support
