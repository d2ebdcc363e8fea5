#pragma once
// A label file: a bare sequence of 283-byte records, label n at byte (n - 1) * 283. Every
// operation opens the file, does its work and closes it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/label_record.h"
#include "core/label_record_layout.h"
#include "core/result.h"

namespace core {

// The label file a database keeps its labels in, and how many writes this program has made
// through this record: a scan reading ahead compares the count to know when the records it
// read may be out of date.
struct label_file {
    std::string name;
    std::uint64_t writes = 0;
};

// The most labels a database holds (the most the label window's number field can show).
constexpr int most_labels = 999'999;

// "labdb" + slot in decimal + ".ldb".
std::string label_file_name_for(int slot);

// Record n of the file; not_found when the file holds no whole record n, cannot_open when
// there is no file to read.
result<label_record> read_label(const label_file& file, std::int32_t n);
// Writes `record` as record n (n = the count of labels + 1 appends); done when the record
// reached the file (and, with `sync`, the disk). No position beyond the end of the file is
// ever written, and an append that fails leaves the file as long as it was. Long jobs that
// write many labels pass sync = false and sync the file once at their end (sync_label_file).
status write_label(label_file& file, std::int32_t n, const label_record& record, bool sync = true);
// Puts every label written so far on disk.
status sync_label_file(const label_file& file);

// Appends many labels through one open file (an import) in blocks: labels are gathered, and a
// block is written as write_label would append each of its labels, without syncing. The block
// reaches the file before write_block returns, no position beyond the end is written, and a
// block that fails leaves the file as long as it was. The file is opened at the first block
// and closed by finish (or when the appender goes).
class label_appender {
  public:
    // The labels of one block: as many as fit in 64 KiB.
    static constexpr std::size_t block_labels = 65'536 / label_record_size;

    explicit label_appender(label_file& file) : file_(file) { block_.reserve(block_labels); }
    label_appender(const label_appender&) = delete;
    label_appender& operator=(const label_appender&) = delete;

    // Gathers `record` for the next block; true when the block is full.
    bool gather(const label_record& record);
    // Gathers a label that `write` (called with a label_bytes&) writes in its file form
    // straight into the block, every byte of it; true when the block is full.
    template <typename Write>
    bool gather_written(Write write) {
        write(block_.emplace_back());
        return block_.size() >= block_labels;
    }
    // The number of labels gathered and not yet written.
    std::int32_t gathered() const;
    // The last label gathered (there must be one).
    const label_bytes& last_gathered() const { return block_.back(); }
    // Writes the gathered labels as records n, n + 1, ...; n must be the one after the file's
    // last. The labels are dropped either way.
    status write_block(std::int32_t n);
    // Closes the file: failed when the system reports a write it could not complete.
    status finish();

  private:
    status write_gathered(std::int32_t n);

    label_file& file_;
    file_handle handle_;
    std::vector<label_bytes> block_;
};
// The number of whole records in the file (a partial record at the end is not counted).
result<std::int32_t> count_labels(const label_file& file);

enum class label_file_access { writable, read_only, unusable };
// Creates the label file `name` empty when it does not exist (an existing file is left
// unchanged) and tells how it can be used: a file that can be read but not written (a
// read-only directory, mount or file) is read_only; a directory, pipe, device or link to
// nowhere under the name, or a file that cannot even be read, is unusable.
label_file_access open_label_file(const std::string& name);

}  // namespace core
