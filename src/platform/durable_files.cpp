#include "platform/durable_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform {

namespace {

bool sync_opened(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace

bool sync_file(const std::string& path) {
    // A data file reached through a symbolic link is synced where it lies: the link is
    // followed, as the write that came before followed it. O_NONBLOCK keeps a pipe put there
    // by somebody else from holding the program up.
    return sync_opened(path, O_RDONLY | O_NONBLOCK);
}

bool sync_directory_of(const std::string& path) {
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    return sync_opened(directory.empty() ? std::string(".") : directory.string(),
                       O_RDONLY | O_DIRECTORY);
}

void copy_mode_and_owner(const std::string& original, const std::string& copy) {
    struct stat status {};
    if (::stat(original.c_str(), &status) != 0) return;
    // The owner first: changing it may clear the set-id bits, which the mode then restores.
    if (::chown(copy.c_str(), status.st_uid, status.st_gid) != 0) {
        // Only root may give a file away; the group alone may still be ours to keep.
        (void)::chown(copy.c_str(), static_cast<uid_t>(-1), status.st_gid);
    }
    (void)::chmod(copy.c_str(), status.st_mode & 07777);
}

namespace {

file_identity identity_from(const struct stat& info) {
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
}

}  // namespace

std::optional<file_identity> identity_at(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identity_from(info);
}

std::optional<file_identity> identity_of(std::FILE* file) {
    struct stat info {};
    if (file == nullptr || ::fstat(::fileno(file), &info) != 0) return std::nullopt;
    return identity_from(info);
}

bool write_at(std::FILE* file, long long offset, std::string_view bytes) {
    if (file == nullptr || offset < 0) return false;
    const ssize_t written = ::pwrite(::fileno(file), bytes.data(), bytes.size(), off_t(offset));
    return written >= 0 && std::size_t(written) == bytes.size();
}

}  // namespace platform
