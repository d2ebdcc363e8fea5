/*
 * Makes appends to a label file reversible by keeping the file's earlier size in a journal beside
 * it. Beginning a batch writes the journal, and finishing removes it, which is what makes the
 * labels permanent. Cancelling and start-up recovery share one routine that cuts the file back
 * first and removes the journal last. No state is held in memory between calls: the journal on
 * disk alone tells that a batch is open.
 */
#include "core/label_append_batch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/data_file.h"
#include "core/directory_file.h"
#include "core/label_file.h"
#include "core/little_endian.h"
#include "platform/durable_files.h"

namespace core {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t journal_size_width = 8;

// Low half first: a size of 566 (0x236) gives the bytes 36 02 and six zeros.
std::string journal_bytes(std::uint64_t size) {
    std::string bytes;
    put_le32(bytes, std::uint32_t(size & 0xFFFFFFFFu));
    put_le32(bytes, std::uint32_t(size >> 32));
    return bytes;
}

// The size a whole journal records; none for a journal cut short by a crash while it was
// written (no label was appended after it).
std::optional<std::uint64_t> recorded_size(const std::string& journal) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(journal, error))) return std::nullopt;
    const std::optional<std::string> bytes = read_file_bytes(journal);
    if (!bytes || bytes->size() != journal_size_width) return std::nullopt;
    return std::uint64_t(get_le32(*bytes, 0)) | (std::uint64_t(get_le32(*bytes, 4)) << 32);
}

// A journal that is already gone is no error to fs::remove, so it counts as removed.
bool remove_journal(const std::string& journal) {
    std::error_code error;
    fs::remove(journal, error);
    return !error && platform::sync_directory_of(journal);
}

void recover(const std::string& label_file) {
    const std::string journal = append_journal_name(label_file);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(journal, error))) return;
    if (const std::optional<std::uint64_t> size = recorded_size(journal)) {
        const std::string target = link_target(label_file);
        const std::uintmax_t now = fs::file_size(target, error);
        // Only ever shortens: with 566 recorded, a file of 1000 bytes is cut to 566, while one of
        // 283 is left alone, since resizing it would pad it with zeros.
        if (!error && now > *size) {
            fs::resize_file(target, *size, error);
            // The journal stays until the cut is on disk, so a crash now cuts again next time.
            if (error || !platform::sync_file(target)) return;
        }
    }
    remove_journal(journal);
}

}  // namespace

std::string append_journal_name(const std::string& label_file) {
    return label_file + ".undo";
}

bool begin_append_batch(const std::string& label_file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(link_target(label_file), error);
    if (error) return false;
    const std::string journal = append_journal_name(label_file);
    file_handle file = create_scratch_file(journal);
    // Returns before the clean-up below, so a journal that was already there keeps its recorded
    // size.
    if (!file) return false;
    const std::string bytes = journal_bytes(size);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (close_after_writing(std::move(file)) && written && platform::sync_file(journal) &&
        platform::sync_directory_of(journal))
        return true;
    fs::remove(journal, error);
    return false;
}

bool finish_append_batch(const std::string& label_file) {
    return remove_journal(append_journal_name(label_file));
}

void cancel_append_batch(const std::string& label_file) {
    recover(label_file);
}

void recover_torn_appends() {
    for (int slot = 0; slot < directory_slot_count; ++slot)
        recover(label_file_name_for(slot));
}

}  // namespace core
