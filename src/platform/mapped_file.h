#pragma once
// A regular file read through the system's memory mapping, for reading a large file from start
// to end without a copy of it in memory: the pages already read are handed back as the reading
// goes on, so that what the process holds stays bounded whatever the size of the file.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class mapped_file {
  public:
    mapped_file() = default;
    mapped_file(const mapped_file&) = delete;
    mapped_file& operator=(const mapped_file&) = delete;
    ~mapped_file();

    // Maps the regular file `name`; false when it is no regular file or cannot be mapped. An
    // empty file maps as an empty text.
    bool open(const std::string& name);
    std::string_view text() const;
    // Hands back the pages wholly before `offset`; reading them again reads the file again.
    void release_before(std::size_t offset);
    // Hands back every page, for a file read in no order or read again from its start: the
    // pages read again come back, and release_before hands them back anew.
    void release_all();

  private:
    void* address_ = nullptr;
    std::size_t size_ = 0;
    std::size_t released_ = 0;
};

}  // namespace platform
