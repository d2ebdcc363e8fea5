/*
 * Reads, writes, appends and counts fixed-size label records, finding each by its number alone.
 * Single reads and writes open the file anew for each call, while label_appender keeps one handle
 * from its first block until finish. Both writing paths ask for the file's present size first and
 * refuse a position beyond it, so no gap can arise between records. They also raise the writes
 * count of the shared label_file before reporting success or failure.
 */
#include "core/label_file.h"

#include <cstdio>
#include <filesystem>
#include <limits>

#include "core/data_file.h"
#include "core/label_record_layout.h"
#include "platform/durable_files.h"

namespace core {

namespace {

// Label 1 lies at 0 and label 3 at 566. The product is taken in long long, since a large label
// number times 283 would overflow 32 bits.
long long record_offset(std::int32_t n) {
    return static_cast<long long>(n - 1) * static_cast<long long>(label_record_size);
}

}  // namespace

std::string label_file_name_for(int slot) {
    return "labdb" + std::to_string(slot) + ".ldb";
}

result<label_record> read_label(const label_file& file, std::int32_t n) {
    if (n < 1) return fail(error_kind::not_found, "no label " + std::to_string(n));
    file_handle handle = open_existing_file(file.name, "rb");
    if (!handle) return fail(error_kind::cannot_open, file.name);
    label_bytes bytes{};
    // Reads the record as one item of full size, so a record cut short by the end of the file
    // counts as not found.
    if (std::fseek(handle.get(), record_offset(n), SEEK_SET) != 0 ||
        std::fread(bytes.data(), bytes.size(), 1, handle.get()) != 1) {
        return fail(error_kind::not_found, file.name + " holds no label " + std::to_string(n));
    }
    label_record record{};
    decode_label(bytes, record);
    return record;
}

status write_label(label_file& file, std::int32_t n, const label_record& record, bool sync) {
    if (n < 1) return fail(error_kind::not_found, "no label " + std::to_string(n));
    file_handle handle = open_unbuffered(file.name, "r+b");
    if (!handle) return fail(error_kind::cannot_open, file.name);
    const long long size = file_size(handle.get());
    const long long offset = record_offset(n);
    // In a file of 600 bytes, label 3 (offset 566) may be written over the partial record there,
    // but label 4 (offset 849) is refused.
    if (size < 0 || offset > size) {
        return fail(error_kind::not_found, file.name + " ends before label " + std::to_string(n));
    }
    label_bytes bytes{};
    encode_label(record, bytes);
    const std::string_view encoded(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    bool written = false;
    // Only a write exactly at the end goes through append_at_end, which cuts the file back on
    // failure; a record inside the file is overwritten in place.
    if (offset == size) {
        written = append_at_end(handle.get(), file.name, offset, encoded);
    } else {
        written = std::fseek(handle.get(), offset, SEEK_SET) == 0 &&
                  std::fwrite(encoded.data(), encoded.size(), 1, handle.get()) == 1;
    }
    ++file.writes;  // even a failed write may have changed bytes
    // The close stands first in the condition so that it runs even after a failed write, and the
    // sync below follows only when both succeeded.
    written = close_after_writing(std::move(handle)) && written;
    if (written && sync) written = platform::sync_file(file.name);
    if (!written) return fail(error_kind::cannot_write, file.name);
    return {};
}

bool label_appender::gather(const label_record& record) {
    return gather_written([&](label_bytes& bytes) { encode_label(record, bytes); });
}

std::int32_t label_appender::gathered() const {
    return static_cast<std::int32_t>(block_.size());
}

// With nothing gathered this succeeds without opening the file, so a caller may flush at its end
// without checking.
status label_appender::write_block(std::int32_t n) {
    if (block_.empty()) return {};
    const status written = write_gathered(n);
    block_.clear();  // the buffer is kept for the next block
    return written;
}

status label_appender::write_gathered(std::int32_t n) {
    // The handle stays open after a block, even a failed one, and serves the next block until
    // finish closes it.
    if (!handle_) {
        handle_ = open_unbuffered(file_.name, "r+b");
        if (!handle_) return fail(error_kind::cannot_open, file_.name);
    }
    // The file's end is asked for every block, so that a label goes nowhere beyond it.
    const long long size = file_size(handle_.get());
    const long long offset = record_offset(n);
    if (n < 1 || size < 0 || offset > size) {
        return fail(error_kind::not_found, file_.name + " ends before label " + std::to_string(n));
    }
    ++file_.writes;  // even a failed write may have changed bytes
    const std::string_view bytes(reinterpret_cast<const char*>(block_.data()),
                                 block_.size() * label_record_size);
    // A partial record at the end is written over, as write_label does.
    const bool written = offset == size
                             ? append_at_end(handle_.get(), file_.name, offset, bytes)
                             : std::fseek(handle_.get(), offset, SEEK_SET) == 0 &&
                                   std::fwrite(bytes.data(), bytes.size(), 1, handle_.get()) == 1;
    if (!written) return fail(error_kind::cannot_write, file_.name);
    return {};
}

// Succeeds at once when no block ever opened the file. Moving the handle out leaves it empty, so a
// second call does nothing and a later block would open the file again.
status label_appender::finish() {
    if (!handle_) return {};
    if (!close_after_writing(std::move(handle_))) return fail(error_kind::cannot_write, file_.name);
    return {};
}

status sync_label_file(const label_file& file) {
    if (!platform::sync_file(file.name)) return fail(error_kind::cannot_write, file.name);
    return {};
}

result<std::int32_t> count_labels(const label_file& file) {
    file_handle handle = open_existing_file(file.name, "rb");
    if (!handle) return fail(error_kind::cannot_open, file.name);
    const long long size = file_size(handle.get());
    if (size < 0) return fail(error_kind::cannot_read, file.name);
    // The division drops a partial record: 600 bytes count as 2 labels. The result is then capped
    // at the largest 32-bit number.
    const long long count = size / static_cast<long long>(label_record_size);
    constexpr long long most = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(count < most ? count : most);
}

label_file_access open_label_file(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A link to nowhere would have the file made wherever it points: it is no label file.
    const bool dangling =
        fs::is_symlink(fs::symlink_status(name, error)) && !fs::exists(name, error);
    if (dangling || exists_but_not_regular(name)) return label_file_access::unusable;
    // Asked before the open, because "ab+" creates a missing file and the difference could no
    // longer be seen.
    const bool existed = fs::exists(name, error);
    // Append mode leaves existing contents alone, and the temporary handle closes the file again
    // at once: the open serves only to create the file and test for write access.
    if (file_handle(std::fopen(name.c_str(), "ab+"))) {
        // A new database is there for good once its (empty) label file's name is on disk.
        if (!existed) platform::sync_directory_of(name);
        return label_file_access::writable;
    }
    if (open_existing_file(name, "rb")) return label_file_access::read_only;
    return label_file_access::unusable;
}

}  // namespace core
