#pragma once
// The program's data files: opening, reading whole, creating with defaults and replacing.
// Only regular files are opened, so a directory, a device or a pipe under a data file's name
// reads as a file that cannot be opened (and never blocks).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace files {

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

// Opens an existing regular file with the std::fopen mode; empty when there is none.
file_handle open_existing_file(const std::string& name, const char* mode);

// Creates (or empties) a file for writing; empty when it cannot. A pipe under the name is
// refused, since opening it would wait until some reader appeared.
file_handle create_file(const std::string& name);

// True when `name` exists as anything but a regular file (such a name is never opened).
bool exists_but_not_regular(const std::string& name);

// The size of an open file, or -1 when it cannot be told.
long long file_size(std::FILE* file);

// Closes the file and reports whether everything written to it reached the system.
bool close_after_writing(file_handle file);

// Replaces the whole file by `bytes`: writes them to a temporary file beside it and renames
// that over the old one, so a failure at any point leaves the old file as it was.
bool replace_file(const std::string& name, std::string_view bytes);

// The bytes of the regular file from `offset` on; empty when it cannot be opened or read.
std::optional<std::string> read_file_bytes(const std::string& name, long long offset = 0);

// The small data files that start-up makes sure of: a file that is present is read as it is
// and never rewritten; a missing one is created with its defaults. This gives the bytes of the
// data file, creating it with `defaults` first when no file of that name exists. Empty when
// the name is taken by something that cannot be read as a file (a directory, say); the
// caller then keeps its defaults in memory.
std::optional<std::string> read_or_create(const std::string& name, std::string_view defaults);

}  // namespace files
