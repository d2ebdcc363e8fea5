#pragma once
// A file written whole: the bytes go to a temporary file beside it, which takes the file's name
// only once everything is written, so a failed run never leaves a half-written file behind.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace render {

class output_file {
  public:
    explicit output_file(std::filesystem::path target);
    ~output_file();
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;

    // Creates the temporary file; false (and why in `error`) when it cannot be created.
    bool open(std::string& error);
    // False once any write failed; the bytes are then not kept.
    bool write(const void* bytes, std::size_t count);
    // Closes the file and gives it its name.
    bool commit(std::string& error);

    const std::filesystem::path& target() const { return target_; }

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// A name in the system's temporary directory that no file has yet, ending in `suffix`.
std::filesystem::path unused_temporary_path(const std::string& suffix);

}  // namespace render
