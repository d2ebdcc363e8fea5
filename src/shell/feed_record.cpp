/*
 * Turns the feed's sent offset into an eight-byte file and back. Writing reports success only once
 * the bytes, and for a new file its directory entry as well, have been synced. Reading gives a
 * value only for a regular file of exactly eight bytes, and removal syncs the directory too.
 */
#include "shell/feed_record.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/data_file.h"
#include "core/little_endian.h"
#include "platform/durable_files.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t record_size = 8;

// The low half goes first: an offset of 300 becomes the bytes 2C 01 00 00 00 00 00 00.
std::string record_bytes(long long sent) {
    const auto value = static_cast<std::uint64_t>(sent);
    std::string bytes;
    core::put_le32(bytes, std::uint32_t(value & 0xFFFFFFFFu));
    core::put_le32(bytes, std::uint32_t(value >> 32));
    return bytes;
}

}  // namespace

bool record_feed_position(long long sent) {
    // The record is written over in place: its eight bytes go in one write, so the file holds
    // the old offset or the new one, never a mix of them.
    std::error_code error;
    // An existing record is opened without truncation, so the old offset stays in the file until
    // the write replaces it.
    const bool existed = fs::is_regular_file(fs::symlink_status(feed_record_file, error));
    core::file_handle file = existed ? core::open_unbuffered(feed_record_file, "r+b")
                                     : core::create_scratch_file(feed_record_file);
    if (!file) return false;
    const std::string bytes = record_bytes(sent);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // The close stands first in the test so that it runs even after a short write.
    if (!core::close_after_writing(std::move(file)) || !written) return false;
    return platform::sync_file(feed_record_file) &&
           (existed || platform::sync_directory_of(feed_record_file));
}

std::optional<long long> recorded_feed_position() {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(feed_record_file, error))) return std::nullopt;
    const std::optional<std::string> bytes = core::read_file_bytes(feed_record_file);
    if (!bytes || bytes->size() != record_size) return std::nullopt;
    // Each half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t value =
        std::uint64_t(core::get_le32(*bytes, 0)) | (std::uint64_t(core::get_le32(*bytes, 4)) << 32);
    return static_cast<long long>(value);
}

// The status is taken of the name itself, so a link that leads nowhere still counts as present and
// is removed.
void forget_feed_record() {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(feed_record_file, error))) return;
    fs::remove(feed_record_file, error);
    platform::sync_directory_of(feed_record_file);
}

}  // namespace shell
