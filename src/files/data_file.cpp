/*
 * Checks what a name refers to before opening it, and reports failure by an empty handle, -1 or
 * false. Replacing a file chains the other helpers: check the target, write a temporary file,
 * close it, then rename.
 */
#include "files/data_file.h"

#include <filesystem>
#include <system_error>

namespace files {

namespace fs = std::filesystem;

bool exists_but_not_regular(const std::string& name) {
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    return fs::exists(status) && !fs::is_regular_file(status);
}

file_handle open_existing_file(const std::string& name, const char* mode) {
    std::error_code error;
    if (!fs::is_regular_file(name, error)) return {};
    return file_handle(std::fopen(name.c_str(), mode));
}

file_handle create_file(const std::string& name) {
    std::error_code error;
    if (fs::is_fifo(fs::status(name, error))) return {};
    return file_handle(std::fopen(name.c_str(), "wb"));
}

long long file_size(std::FILE* file) {
    // Leaves the position at the end, so a caller must seek before reading.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

bool close_after_writing(file_handle file) {
    // The error flag also catches an earlier write that failed, even when this flush succeeds.
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    // release() keeps the handle's deleter from closing the file a second time.
    return std::fclose(file.release()) == 0 && flushed;
}

bool replace_file(const std::string& name, std::string_view bytes) {
    const std::string temporary = name + ".tmp";
    std::error_code error;
    if (exists_but_not_regular(name)) return false;
    file_handle file = create_file(temporary);
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing comes first in the condition so that the file is closed even after a short write,
    // before it is removed.
    if (!close_after_writing(std::move(file)) || !written) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, name, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace files
