#pragma once
// A text file open for the line reader, from its first line; closed when it goes.
#include <optional>
#include <string>

#include "core/data_file.h"
#include "import/text_lines.h"

namespace import {

class text_file {
  public:
    // Only a regular file is opened (a pipe or a device under the name could block or never
    // end); none when it cannot be opened.
    static std::optional<text_file> open(const std::string& path);
    text_line_reader& lines() { return reader_; }

  private:
    explicit text_file(core::file_handle file);

    core::file_handle file_;
    text_line_reader reader_;
};

}  // namespace import
