/*
 * Reads and writes fixed-size label records by number, opening the file afresh for each operation
 * and keeping nothing open between calls. Reading fills the shared current_record; both writers
 * end in write_label_to, which overwrites a record or appends one. Writing does not touch
 * label_count, so a caller that appends raises it afterwards.
 */
#include "database/label_file.h"

#include <cstdio>
#include <filesystem>
#include <limits>

#include "core/data_file.h"
#include "database/database_state.h"
#include "database/label_record_layout.h"
#include "platform/durable_files.h"

namespace database {

namespace {

// Labels count from 1, so label 1 starts at byte 0 and, with 283-byte records, label 3 at byte
// 566. Widening before the multiplication keeps large label numbers from overflowing 32 bits.
long long record_offset(std::int32_t n) {
    return static_cast<long long>(n - 1) * static_cast<long long>(label_record_size);
}

}  // namespace

std::string label_file_name_for(int slot) {
    return "labdb" + std::to_string(slot) + ".ldb";
}

void make_label_file_name(int slot) {
    database::state().label_file_name = label_file_name_for(slot);
}

int read_label(std::int32_t n) {
    if (n < 1) return 0;
    core::file_handle file = core::open_existing_file(database::state().label_file_name, "rb");
    if (!file || std::fseek(file.get(), record_offset(n), SEEK_SET) != 0) return 0;
    // Decoding waits for a complete record: a seek past the end may succeed, but the read then
    // fails and current_record stays as it was.
    label_bytes bytes{};
    if (std::fread(bytes.data(), bytes.size(), 1, file.get()) != 1) return 0;
    decode_label(bytes, database::state().current_record);
    return 1;
}

int write_label(std::int32_t n, bool sync) {
    return write_label_to(database::state().label_file_name, n, database::state().current_record,
                          sync);
}

int write_label_to(const std::string& file_name, std::int32_t n, const label_record& label,
                   bool sync) {
    if (n < 1) return 0;
    core::file_handle file = core::open_unbuffered(file_name, "r+b");
    if (!file) return 0;
    const long long size = core::file_size(file.get());
    const long long offset = record_offset(n);
    // In a 566-byte file label 3 (offset 566) appends, label 2 (offset 283) overwrites, and label
    // 4 (offset 849) is refused because it would leave a gap.
    if (size < 0 || offset > size) return 0;
    label_bytes bytes{};
    encode_label(label, bytes);
    const std::string_view record(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool written = false;
    if (offset == size) {
        written = core::append_at_end(file.get(), file_name, offset, record);
    } else {
        written = std::fseek(file.get(), offset, SEEK_SET) == 0 &&
                  std::fwrite(record.data(), record.size(), 1, file.get()) == 1;
    }
    ++database::state().label_file_writes;  // even a failed write may have changed bytes
    // Closing stands first so that it happens even after a failed write, and its own failure also
    // makes the result 0.
    written = core::close_after_writing(std::move(file)) && written;
    if (written && sync) written = platform::sync_file(file_name);
    return written ? 1 : 0;
}

bool sync_label_file() {
    return platform::sync_file(database::state().label_file_name);
}

void count_labels() {
    core::file_handle file = core::open_existing_file(database::state().label_file_name, "rb");
    if (!file) return;
    const long long size = core::file_size(file.get());
    if (size < 0) return;
    // The division drops a partial record at the end: 700 bytes give 2 labels.
    const long long count = size / static_cast<long long>(label_record_size);
    constexpr long long most = std::numeric_limits<std::int32_t>::max();
    database::state().label_count = static_cast<std::int32_t>(count < most ? count : most);
}

label_file_access open_label_file(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A link to nowhere would have the file made wherever it points: it is no label file.
    const bool dangling =
        fs::is_symlink(fs::symlink_status(name, error)) && !fs::exists(name, error);
    if (dangling || core::exists_but_not_regular(name)) return label_file_access::unusable;
    // Asked before the open below, which creates a missing file.
    const bool existed = fs::exists(name, error);
    // Append-update mode needs both read and write access and does not truncate; the handle is
    // closed again at once.
    if (core::file_handle(std::fopen(name.c_str(), "ab+"))) {
        // A new database is there for good once its (empty) label file's name is on disk.
        if (!existed) platform::sync_directory_of(name);
        return label_file_access::writable;
    }
    if (core::open_existing_file(name, "rb")) return label_file_access::read_only;
    return label_file_access::unusable;
}

}  // namespace database
