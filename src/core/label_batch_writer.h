#pragma once
// Writing a long batch of labels at the end of a label file as one whole, at a cost in
// proportion to the batch: the append journal is made before the first label, the labels go
// out a block at a time, and the batch either ends with every label on disk or is cut back to
// the size the file had, so the file holds all of the batch or none of it. A label file made
// anew is written beside its name and renamed into place, with the same whole-or-nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/label_record.h"
#include "core/label_record_layout.h"
#include "core/result.h"

namespace core {

class label_batch_writer {
  public:
    label_batch_writer() = default;
    label_batch_writer(const label_batch_writer&) = delete;
    label_batch_writer& operator=(const label_batch_writer&) = delete;
    // A batch not finished is cut back.
    ~label_batch_writer();

    // Starts a batch at the end of `label_file`, which must exist and hold whole records only.
    status begin(const std::string& label_file);
    // Starts a batch that makes `label_file` anew: the labels go to a temporary file beside it,
    // renamed over it when the batch is finished, so that until then the name is untouched.
    status begin_new(const std::string& label_file);
    // Adds a label to the batch; it reaches the file with its block.
    status add(const label_record& record);
    // Adds a label given in the file's own layout (a sort, a removal of copies), written as
    // the program writes a label: every field ending at its terminator, the rest cleared.
    status add(const label_bytes& record);
    // Writes what is left, puts the file on disk and removes the journal: the batch is kept.
    status finish();
    // Cuts the file back to the size it had before the batch and removes the journal.
    void cancel();

    // The labels the file held before the batch, and how many the batch has added.
    std::int64_t labels_before() const { return start_ / std::int64_t(label_record_size); }
    std::int64_t labels_added() const { return added_; }

  private:
    void start(std::int64_t size);
    status write_block();

    std::string name_;
    std::string temporary_;  // the file a new label file is written to; empty when appending
    file_handle file_;
    std::int64_t start_ = 0;  // the file's size before the batch
    std::int64_t end_ = 0;    // the file's size with the blocks written so far
    std::int64_t added_ = 0;
    std::vector<label_bytes> block_;
    std::size_t held_ = 0;  // records of block_ not yet written
    bool open_ = false;
};

}  // namespace core
