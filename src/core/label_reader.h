#pragma once
// Reading the records of a label file by their numbers, in any order and any amount: the file
// is opened once, and each read brings just the records asked for into memory the caller
// holds, so that reading a large file whole or at random keeps no more of it in the process
// than the caller's own buffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/label_record_layout.h"

namespace core {

class label_reader {
  public:
    // Opens the label file `name`; is_open() tells whether it could be.
    explicit label_reader(const std::string& name);
    label_reader(const label_reader&) = delete;
    label_reader& operator=(const label_reader&) = delete;

    bool is_open() const { return file_ != nullptr; }
    // Reads records first, first + 1, ... into `records`, as many as it holds or the file has
    // whole from `first` on; how many were read (0 when none or the file cannot be read).
    std::size_t read(std::int32_t first, std::span<label_bytes> records);
    // Reads record `number`; false when the file holds no whole record of that number.
    bool read(std::int32_t number, label_bytes& record);
    // Reads records first..last from start to end a block at a time, calling use(number,
    // record) for each; false when the file does not hold them all.
    template <typename Use>
    bool read_each(std::int32_t first, std::int32_t last, Use use) {
        std::vector<label_bytes> block(block_records);
        for (std::int32_t n = first; n <= last;) {
            const std::size_t wanted = std::min(block.size(), std::size_t(last - n + 1));
            if (read(n, std::span(block).first(wanted)) != wanted) return false;
            for (const label_bytes& record : std::span(block).first(wanted))
                use(n++, record);
        }
        return true;
    }

  private:
    // Records a block of read_each: 283 KB, few system calls, little memory.
    static constexpr std::size_t block_records = 1024;
    file_handle file_;
};

}  // namespace core
