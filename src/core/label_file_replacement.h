#pragma once
// Writing a label file anew from records in the file's own layout (a sort, a removal of
// copies), a block at a time and as one whole: the records go to a temporary file beside the
// label file, renamed over it once every one of them is on disk, so that until then the label
// file is as it was. Each record is written as the program writes a label, every field ending
// at its terminator with the rest of its width cleared.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/label_record_layout.h"
#include "core/result.h"

namespace core {

class label_file_replacement {
  public:
    label_file_replacement() = default;
    label_file_replacement(const label_file_replacement&) = delete;
    label_file_replacement& operator=(const label_file_replacement&) = delete;
    // A replacement not finished is removed; the label file stays as it was.
    ~label_file_replacement();

    // Starts the new file of `label_file` (the file a link under that name stands for).
    status begin(const std::string& label_file);
    // Adds a record; it reaches the file with its block.
    status add(const label_bytes& record);
    // Writes what is left, puts the file on disk and renames it over the label file.
    status finish();

  private:
    status write_block();
    void abandon();

    std::string name_;
    std::string temporary_;
    file_handle file_;
    std::int64_t end_ = 0;  // the temporary file's size with the blocks written so far
    std::vector<label_bytes> block_;
    std::size_t held_ = 0;  // records of block_ not yet written
    bool open_ = false;
};

}  // namespace core
