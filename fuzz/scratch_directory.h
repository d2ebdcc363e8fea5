#pragma once
// The fuzz targets of the file readers work on real files: each run goes on in a directory of
// its own under the system's temporary directory (TMPDIR; scripts/fuzz points it into memory),
// removed when the run ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace fuzz_scratch {

inline std::filesystem::path& directory() {
    static std::filesystem::path path;
    return path;
}

inline void remove_directory() {
    std::error_code error;
    std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
    std::filesystem::remove_all(directory(), error);
}

// Makes the directory and goes into it: the readers open their files by name.
inline void enter() {
    std::random_device random;
    directory() =
        std::filesystem::temp_directory_path() / ("quilby-fuzz-" + std::to_string(random()));
    std::filesystem::create_directory(directory());
    std::filesystem::current_path(directory());
    std::atexit(remove_directory);
}

// Makes `bytes` the whole of the file.
inline void write_file(const char* name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz_scratch
