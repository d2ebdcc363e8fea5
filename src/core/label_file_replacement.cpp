/*
 * Gathers label records in a fixed block, appends each full block to a temporary file, and has
 * finish put that file in the label file's place. Calls run begin, add for each record, then
 * finish. While open_ is set, the destructor discards the temporary file.
 */
#include "core/label_file_replacement.h"

#include <string_view>
#include <utility>

namespace core {

namespace {

// 256 records (72 KB) a write: few system calls, little memory.
constexpr std::size_t block_records = 256;

}  // namespace

label_file_replacement::~label_file_replacement() {
    if (open_) abandon();
}

status label_file_replacement::begin(const std::string& label_file) {
    name_ = label_file;
    // Built from the link's target, so the rename replaces the file itself and not the link.
    temporary_ = temporary_name_for(link_target(label_file));
    remove_leftover(temporary_);
    file_ = create_scratch_file(temporary_);
    if (!file_) return fail(error_kind::cannot_write, temporary_);
    end_ = 0;
    held_ = 0;
    block_.assign(block_records, label_bytes{});
    open_ = true;
    return {};
}

status label_file_replacement::add(const label_bytes& record) {
    // held_ is below 256 here: the 256th add fills slot 255, and write_block then resets the
    // count.
    label_bytes& written = block_[held_++];
    written = record;
    clear_after_terminators(written);
    if (held_ == block_.size()) return write_block();
    return {};
}

status label_file_replacement::write_block() {
    const std::string_view bytes(reinterpret_cast<const char*>(block_.data()),
                                 held_ * label_record_size);
    // Reset even if the append fails, so these records are not tried again; bytes already has its
    // length.
    held_ = 0;
    if (!append_at_end(file_.get(), temporary_, end_, bytes))
        return fail(error_kind::cannot_write, temporary_);
    end_ += static_cast<std::int64_t>(bytes.size());
    return {};
}

status label_file_replacement::finish() {
    if (held_ > 0) {
        // open_ stays set on this return, leaving the removal to the destructor.
        if (status written = write_block(); !written) return written;
    }
    open_ = false;
    const bool closed = close_after_writing(std::move(file_));
    // commit_replacement removes the temporary file when it cannot put it in place.
    if (!closed || !commit_replacement(temporary_, link_target(name_))) {
        // Covers a failed close, which skips the commit.
        remove_leftover(temporary_);
        return fail(error_kind::cannot_write, name_);
    }
    return {};
}

void label_file_replacement::abandon() {
    file_.reset();
    open_ = false;
    remove_leftover(temporary_);
}

}  // namespace core
