/*
 * Opens, creates, reads and replaces files, reporting failed file operations through return
 * values. A replacement is written in full under a temporary name beside the target, closed,
 * synced and only then renamed over it, so a failure before the rename leaves the old contents in
 * place.
 */
#include "core/data_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/durable_files.h"

namespace core {

namespace fs = std::filesystem;

// Follows symbolic links. A missing name, or one whose status cannot be read, gives false; a
// directory or device gives true.
bool exists_but_not_regular(const std::string& name) {
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    return fs::exists(status) && !fs::is_regular_file(status);
}

// The type is tested before fopen because opening a FIFO for reading could wait for a writer.
file_handle open_existing_file(const std::string& name, const char* mode) {
    std::error_code error;
    if (!fs::is_regular_file(name, error)) return {};
    return file_handle(std::fopen(name.c_str(), mode));
}

file_handle open_unbuffered(const std::string& name, const char* mode) {
    file_handle file = open_existing_file(name, mode);
    // setvbuf has to come before any other operation on the stream.
    if (file) std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return file;
}

file_handle create_file(const std::string& name) {
    std::error_code error;
    if (fs::is_fifo(fs::status(name, error))) return {};
    return file_handle(std::fopen(name.c_str(), "wb"));
}

file_handle create_scratch_file(const std::string& name) {
    // "x" creates exclusively: an existing name, a symbolic link included, fails the open.
    return file_handle(std::fopen(name.c_str(), "wbx"));
}

// Leaves the position at the end of the file, so a caller must seek before reading on.
long long file_size(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

// Needs a non-empty handle. The fclose stands first in the last expression so that it runs even
// when the flush failed, and release() keeps the handle from closing the file again.
bool close_after_writing(file_handle file) {
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    return std::fclose(file.release()) == 0 && flushed;
}

std::string link_target(const std::string& name) {
    // A bounded walk, so that a loop of links ends like the system's own lookup does.
    constexpr int most_links = 40;
    fs::path path = name;
    std::error_code error;
    for (int hop = 0; hop < most_links && fs::is_symlink(path, error); ++hop) {
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        // A relative link counts from its own directory: a/x pointing to b gives a/b.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path.string();
}

bool commit_replacement(const std::string& replacement, const std::string& target) {
    std::error_code error;
    platform::copy_mode_and_owner(target, replacement);
    // The data is synced before the rename, so that a crash cannot leave the target's name on
    // contents that never reached the disk.
    if (platform::sync_file(replacement)) {
        fs::rename(replacement, target, error);
        // False from here means the target already has the new contents but its directory could
        // not be synced.
        if (!error) return platform::sync_directory_of(target);
    }
    fs::remove(replacement, error);
    return false;
}

std::string temporary_name_for(const std::string& name) {
    return name + ".tmp";
}

void remove_leftover(const std::string& name) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(name, error);
    // symlink_status does not follow links, so a link is removed itself and its target stays;
    // directories are left alone.
    if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(name, error);
}

bool replace_file(const std::string& name, std::string_view bytes) {
    // Resolving links first keeps the link itself and puts the temporary file in the target's
    // directory, where the rename stays on one file system.
    const std::string target = link_target(name);
    const std::string temporary = temporary_name_for(target);
    std::error_code error;
    if (exists_but_not_regular(target)) return false;
    file_handle file = create_scratch_file(temporary);
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (!close_after_writing(std::move(file)) || !written) {
        fs::remove(temporary, error);
        return false;
    }
    return commit_replacement(temporary, target);
}

// The offset must be the current end of the file, since a failed write cuts the file back to it: a
// write at 640 that stops halfway leaves 640 bytes. On an unbuffered stream a short write shows
// here, not at a later flush.
bool append_at_end(std::FILE* file, const std::string& name, long long offset,
                   std::string_view bytes) {
    const bool written = std::fseek(file, offset, SEEK_SET) == 0 &&
                         std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!written) {
        std::error_code error;
        std::clearerr(file);
        fs::resize_file(link_target(name), static_cast<std::uintmax_t>(offset), error);
    }
    return written;
}

// An offset at or past the end gives an empty string, while nullopt means the file could not be
// opened, positioned or read.
std::optional<std::string> read_file_bytes(const std::string& name, long long offset) {
    file_handle file = open_existing_file(name, "rb");
    if (!file || std::fseek(file.get(), long(offset), SEEK_SET) != 0) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.append(chunk, got);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

std::optional<std::string> read_or_create(const std::string& name, std::string_view defaults) {
    std::error_code error;
    const fs::file_type type = fs::symlink_status(name, error).type();
    // Only a name that is free gets the default file: an existing file that cannot be opened
    // for writing (read-only, say) is still read, never replaced.
    if (type == fs::file_type::not_found) {
        // The result is not looked at: the caller gets the defaults even when they could not be
        // written.
        replace_file(name, defaults);
        return std::string(defaults);
    }
    if (type == fs::file_type::none) return std::nullopt;
    return read_file_bytes(name);
}

}  // namespace core
