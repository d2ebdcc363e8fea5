#include "core/label_scan.h"

#include <algorithm>
#include <cstdio>

namespace core {

namespace {

// 1024 records (283 KB): one read brings in as many labels as a scan handles in a moment, and
// the look at the file's name between blocks is made seldom.
constexpr std::int32_t block_records = 1024;
// The block is read straight into its records.
static_assert(sizeof(label_bytes) == label_record_size);

}  // namespace

label_scan::label_scan(const label_file& file) : label_file_(file), block_(block_records) {}

const label_bytes* label_scan::record(std::int32_t n) {
    if (n < 1) return nullptr;
    const bool in_block = n >= first_ && n < first_ + records_;
    if (!in_block || writes_seen_ != label_file_.writes) {
        if (!read_block_holding(n)) return nullptr;
    }
    if (n < first_ || n >= first_ + records_) return nullptr;
    return &block_[std::size_t(n - first_)];
}

// The file under the label file's name, opened anew when it is not the one already open.
bool label_scan::open_current_file() {
    const std::string& name = label_file_.name;
    const std::optional<platform::file_identity> now = platform::identity_at(name);
    if (!now) {
        file_.reset();
        return false;
    }
    if (file_ && name == file_name_ && now == identity_) return true;
    file_ = open_existing_file(name, "rb");
    // A block is read straight from the system into its records, in one read.
    if (file_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    file_name_ = name;
    identity_ = file_ ? platform::identity_of(file_.get()) : std::nullopt;
    return file_ != nullptr;
}

// Reads the block that holds n: starting at n, or ending at n when the walk goes backwards.
bool label_scan::read_block_holding(std::int32_t n) {
    records_ = 0;
    writes_seen_ = label_file_.writes;
    if (!open_current_file()) return false;
    const bool backwards = first_ > 0 && n < first_;
    first_ = backwards ? std::max<std::int32_t>(1, n - block_records + 1) : n;
    const long long offset = static_cast<long long>(first_ - 1) * label_record_size;
    std::clearerr(file_.get());
    if (std::fseek(file_.get(), offset, SEEK_SET) != 0) return false;
    records_ = std::int32_t(
        std::fread(block_.data(), label_record_size, std::size_t(block_records), file_.get()));
    return true;
}

}  // namespace core
