#pragma once
// The program's data files: opening, reading whole, creating with defaults and replacing.
// Only regular files are opened, so a directory, a device or a pipe under a data file's name
// reads as a file that cannot be opened (and never blocks).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

// Opens an existing regular file with the std::fopen mode; empty when there is none.
file_handle open_existing_file(const std::string& name, const char* mode);

// The same, unbuffered: every write reaches the system at once, so that a write that fails
// leaves nothing behind in a buffer to be written later, when the file has been cut back.
file_handle open_unbuffered(const std::string& name, const char* mode);

// Creates (or empties) a file for writing; empty when it cannot. A pipe under the name is
// refused, since opening it would wait until some reader appeared.
file_handle create_file(const std::string& name);

// Creates a scratch or temporary file that must be new: when anything at all has the name
// (a file, a link, a pipe), it is refused and nothing is opened, so that a link planted under
// the name is never written through. Empty when it cannot be created.
file_handle create_scratch_file(const std::string& name);

// True when `name` exists as anything but a regular file (such a name is never opened).
bool exists_but_not_regular(const std::string& name);

// The size of an open file, or -1 when it cannot be told.
long long file_size(std::FILE* file);

// Closes the file and reports whether everything written to it reached the system.
bool close_after_writing(file_handle file);

// The file a name stands for: the name itself, or the end of the chain when it is a symbolic
// link, so that a file kept elsewhere through a link is replaced where it lies.
std::string link_target(const std::string& name);

// Puts a finished replacement in place of `target`: gives it the mode and owner of the file it
// replaces, puts its bytes on disk, renames it over the target and puts the rename on disk.
// False (and `replacement` removed) when any step fails; the target is then as it was.
bool commit_replacement(const std::string& replacement, const std::string& target);

// The temporary file replace_file writes beside `name` before renaming it over the file.
std::string temporary_name_for(const std::string& name);

// Removes a scratch copy that a crash left under `name`: a plain file, or a symbolic link
// (the link itself, never what it points to); a directory or anything else of that name stays.
void remove_leftover(const std::string& name);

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

// Appends `bytes` at `offset`, the present end of a file opened with open_unbuffered; when that
// fails the file is cut back to `offset`, so that no part of the bytes stays behind (a full
// disk takes what fits). True when every byte was written.
bool append_at_end(std::FILE* file, const std::string& name, long long offset,
                   std::string_view bytes);

}  // namespace core
