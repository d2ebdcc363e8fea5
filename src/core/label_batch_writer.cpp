/*
 * Collects labels in a memory block and writes each full block at the end of a file, either the
 * label file itself under an append journal or a temporary file that later replaces it. A begin
 * call picks the mode, the add calls fill the block, and finish or cancel ends the batch. Whether
 * temporary_ is empty tells the two modes apart throughout.
 */
#include "core/label_batch_writer.h"

#include "core/label_append_batch.h"
#include "platform/durable_files.h"

namespace core {

namespace {

// 256 records (72 KB) a write: few system calls, little memory.
constexpr std::size_t block_records = 256;

}  // namespace

label_batch_writer::~label_batch_writer() {
    if (open_) cancel();
}

status label_batch_writer::begin(const std::string& label_file) {
    name_ = label_file;
    file_ = open_unbuffered(label_file, "r+b");
    if (!file_) return fail(error_kind::cannot_open, label_file);
    const long long size = file_size(file_.get());
    if (size < 0) return fail(error_kind::cannot_read, label_file);
    if (size % static_cast<long long>(label_record_size) != 0)
        return fail(error_kind::bad_data, label_file);
    // start, which sets open_, runs only once the journal is made, so on a fresh writer a failed
    // begin does not lead the destructor to act on a journal left by an earlier batch.
    if (!begin_append_batch(label_file)) return fail(error_kind::cannot_write, label_file);
    temporary_.clear();
    start(size);
    return {};
}

status label_batch_writer::begin_new(const std::string& label_file) {
    name_ = label_file;
    temporary_ = temporary_name_for(link_target(label_file));
    remove_leftover(temporary_);
    file_ = create_scratch_file(temporary_);
    if (!file_) return fail(error_kind::cannot_write, temporary_);
    start(0);
    return {};
}

void label_batch_writer::start(std::int64_t size) {
    start_ = end_ = size;
    added_ = 0;
    held_ = 0;
    block_.assign(block_records, label_bytes{});
    open_ = true;
}

status label_batch_writer::add(const label_record& record) {
    // There is always room here, because a block that becomes full is written out before add
    // returns.
    encode_label(record, block_[held_++]);
    ++added_;
    if (held_ == block_.size()) return write_block();
    return {};
}

status label_batch_writer::add(const label_bytes& record) {
    label_bytes& written = block_[held_++];
    written = record;
    clear_after_terminators(written);
    ++added_;
    if (held_ == block_.size()) return write_block();
    return {};
}

status label_batch_writer::write_block() {
    const std::string_view bytes(reinterpret_cast<const char*>(block_.data()),
                                 held_ * label_record_size);
    // Reset before the write, so a block that fails is dropped and not written again by finish.
    held_ = 0;
    const std::string& written = temporary_.empty() ? name_ : temporary_;
    if (!append_at_end(file_.get(), written, end_, bytes))
        return fail(error_kind::cannot_write, written);
    end_ += static_cast<std::int64_t>(bytes.size());
    return {};
}

status label_batch_writer::finish() {
    if (held_ > 0) {
        // open_ stays true on this failure, so cancel or the destructor still undoes the batch.
        if (status written = write_block(); !written) return written;
    }
    if (!temporary_.empty()) {
        open_ = false;
        const bool closed = close_after_writing(std::move(file_));
        // commit_replacement removes the temporary file when it cannot put it in place.
        if (!closed || !commit_replacement(temporary_, link_target(name_))) {
            remove_leftover(temporary_);
            return fail(error_kind::cannot_write, name_);
        }
        return {};
    }
    // The labels must be on disk before the journal goes; otherwise a crash between the two could
    // lose labels with nothing left to cut the file back.
    if (!platform::sync_file(name_)) return fail(error_kind::cannot_write, name_);
    file_.reset();
    open_ = false;
    if (!finish_append_batch(name_)) {
        cancel_append_batch(name_);
        return fail(error_kind::cannot_write, name_);
    }
    return {};
}

void label_batch_writer::cancel() {
    file_.reset();
    open_ = false;
    if (temporary_.empty())
        cancel_append_batch(name_);
    else
        remove_leftover(temporary_);
}

}  // namespace core
