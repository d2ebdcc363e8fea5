#pragma once
// What the program's data files need of the system beyond the C++ library: putting written
// bytes on disk before a command reports success, giving a replacement file the permissions
// and owner of the file it replaces, telling whether a name still stands for a file that is
// held open, and overwriting bytes in place.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Asks the system to write the file's bytes to disk (the file a symbolic link stands for,
// when `path` is one); false when it cannot.
bool sync_file(const std::string& path);

// The same for the directory that holds `path`, so that a rename or a new name inside it
// survives a power loss.
bool sync_directory_of(const std::string& path);

// Gives `copy` the permission bits of `original` and, where this process may, its owner and
// group. Nothing happens when `original` does not exist.
void copy_mode_and_owner(const std::string& original, const std::string& copy);

// Which file a name or an open file is: the same identity means the same file, whatever its
// name; a file renamed over the name has another.
struct file_identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const file_identity&, const file_identity&) = default;
};
// No value when there is no such file (or it cannot be looked at).
std::optional<file_identity> identity_at(const std::string& path);
std::optional<file_identity> identity_of(std::FILE* file);

// Writes the bytes over the open file at `offset` with one system call, without moving the
// stream's position; true when all of them were written. The stream must hold no buffered
// bytes (an unbuffered one never does).
bool write_at(std::FILE* file, long long offset, std::string_view bytes);

}  // namespace platform
