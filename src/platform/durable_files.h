#pragma once
// What the program's file writers need of the system beyond the C++ library: putting written
// bytes on disk before a command reports success, and giving a replacement file the
// permissions and owner of the file it replaces.
#include <string>

namespace platform {

// Asks the system to write the file's bytes to disk; false when it cannot.
bool sync_file(const std::string& path);

// The same for the directory that holds `path`, so that a rename or a new name inside it
// survives a power loss.
bool sync_directory_of(const std::string& path);

// Gives `copy` the permission bits of `original` and, where this process may, its owner and
// group. Nothing happens when `original` does not exist.
void copy_mode_and_owner(const std::string& original, const std::string& copy);

}  // namespace platform
