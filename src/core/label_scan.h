#pragma once
// Reading the label file for a walk over many labels (searching, marking, printing): the file
// is opened once for the walk and read a block of records at a time, instead of opened, read
// and closed for every label. What the walk gets is what the file holds: a block is read
// again after any write the program makes through the label file record, and when its block
// runs out the walk opens the file again if another file has taken its name (Delete replaces
// the label file) and stops finding records if none has.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/label_file.h"
#include "core/label_record_layout.h"
#include "platform/durable_files.h"

namespace core {

class label_scan {
  public:
    // A walk over `file`, which must outlive the walk; the walk reads whatever file bears its
    // name at the time, and the open file is closed when the walk ends.
    explicit label_scan(const label_file& file);
    label_scan(const label_scan&) = delete;
    label_scan& operator=(const label_scan&) = delete;

    // The bytes of record n, valid until the next call; nullptr when the file holds no whole
    // record n or cannot be read.
    const label_bytes* record(std::int32_t n);

  private:
    bool read_block_holding(std::int32_t n);
    bool open_current_file();

    const label_file& label_file_;
    std::string file_name_;  // the name file_ was opened under
    file_handle file_;
    std::optional<platform::file_identity> identity_;
    std::vector<label_bytes> block_;
    std::int32_t first_ = 0;         // the label number of block_'s first record
    std::int32_t records_ = 0;       // how many records block_ holds
    std::uint64_t writes_seen_ = 0;  // label_file_.writes when the block was read
};

}  // namespace core
