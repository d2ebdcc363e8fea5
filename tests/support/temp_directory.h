#pragma once
// A new, empty directory under the system's temporary directory, removed with everything in
// it when the object ends.
#include <filesystem>

namespace support {

class temp_directory {
  public:
    temp_directory();
    ~temp_directory();
    temp_directory(const temp_directory&) = delete;
    temp_directory& operator=(const temp_directory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace support
