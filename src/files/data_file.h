#pragma once
// Opening the program's data files: only regular files are opened, so a directory, a device or
// a pipe under a data file's name reads as a file that cannot be opened (and never blocks).
#include <cstdio>
#include <memory>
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

}  // namespace files
