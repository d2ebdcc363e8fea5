/*
 * Writes an output through a temporary file and finds free names for scratch files. The calls go
 * open, write as often as needed, then commit; a failed write is remembered in failed_, so that
 * commit refuses the file. The destructor clears away what was not committed.
 */
#include "render/output_file.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace render {

output_file::output_file(std::filesystem::path target)
    : target_(std::move(target)), temporary_(target_.string() + ".tmp") {}

output_file::~output_file() {
    if (file_) std::fclose(file_);
    // file_ is still set when commit was not reached, failed_ when commit gave up after closing;
    // after a good commit both are clear.
    if (file_ || failed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

bool output_file::open(std::string& error) {
    std::error_code ignored;
    // A temporary file left by an earlier run would make the exclusive open below fail.
    std::filesystem::remove(temporary_, ignored);
    // "x": a file that appeared under the temporary name meanwhile is never written through.
    file_ = std::fopen(temporary_.c_str(), "wbx");
    if (!file_) {
        error = "cannot write \"" + target_.string() + "\"";
        return false;
    }
    return true;
}

bool output_file::write(const void* bytes, std::size_t count) {
    if (!file_ || failed_) return false;
    if (std::fwrite(bytes, 1, count, file_) != count) failed_ = true;
    return !failed_;
}

bool output_file::commit(std::string& error) {
    error = "cannot write \"" + target_.string() + "\"";
    if (!file_) return false;
    // Closing flushes buffered bytes, so it can fail though the writes before it succeeded.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed || failed_) {
        failed_ = true;
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary_, target_, renamed);
    if (renamed) {
        failed_ = true;
        return false;
    }
    error.clear();
    return true;
}

std::filesystem::path unused_temporary_path(const std::string& suffix) {
    std::error_code no_directory;
    std::filesystem::path directory = std::filesystem::temp_directory_path(no_directory);
    if (no_directory) directory = "/tmp";
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        char name[40];
        std::snprintf(name, sizeof name, "quilby-render-%016llx",
                      static_cast<unsigned long long>(random()));
        std::filesystem::path path = directory / (name + suffix);
        std::error_code ignored;
        // The ".tmp" name is checked too, because an output_file for this path writes there first.
        if (!std::filesystem::exists(path, ignored) &&
            !std::filesystem::exists(path.string() + ".tmp", ignored)) {
            return path;
        }
    }
}

}  // namespace render
