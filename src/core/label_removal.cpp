#include "core/label_removal.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/data_file.h"
#include "core/directory_file.h"
#include "core/label_file.h"
#include "core/label_record.h"

namespace core {

namespace {

// Large blocks keep the copy close to the cost of a plain file copy.
constexpr std::size_t copy_block_size = 1 << 20;

// Copies `count` bytes (or up to the end of the file when count is negative) from the
// current position of `from` to `to`.
bool copy_bytes(std::FILE* from, std::FILE* to, long long count, std::vector<char>& block) {
    while (count != 0) {
        std::size_t wanted = block.size();
        if (count > 0 && static_cast<unsigned long long>(count) < wanted) {
            wanted = static_cast<std::size_t>(count);
        }
        const std::size_t got = std::fread(block.data(), 1, wanted, from);
        if (got > 0 && std::fwrite(block.data(), 1, got, to) != got) return false;
        if (count > 0) count -= static_cast<long long>(got);
        if (got < wanted) return count <= 0 && !std::ferror(from);
    }
    return true;
}

bool copy_without_record(std::FILE* from, std::FILE* to, std::int32_t n) {
    std::vector<char> block(copy_block_size);
    const long long start = static_cast<long long>(n - 1) * label_record_size;
    if (!copy_bytes(from, to, start, block)) return false;
    if (std::fseek(from, start + static_cast<long long>(label_record_size), SEEK_SET) != 0) {
        return false;
    }
    return copy_bytes(from, to, -1, block);
}

}  // namespace

status remove_label_from_file(label_file& file, std::int32_t n) {
    // A label file reached through a link is replaced where it lies, the scratch copy beside it.
    const std::string target = link_target(file.name);
    const std::string scratch =
        (std::filesystem::path(target).parent_path() / scratch_file_name).string();
    file_handle from = open_existing_file(target, "rb");
    if (!from) return fail(error_kind::cannot_open, target);
    file_handle to = create_scratch_file(scratch);
    if (!to) return fail(error_kind::cannot_create, scratch);

    const bool copied = copy_without_record(from.get(), to.get(), n);
    from.reset();
    if (!close_after_writing(std::move(to)) || !copied) {
        std::error_code error;
        std::filesystem::remove(scratch, error);
        return fail(error_kind::cannot_write, scratch);
    }
    ++file.writes;
    if (!commit_replacement(scratch, target)) return fail(error_kind::cannot_write, target);
    return {};
}

void remove_scratch_copies() {
    remove_leftover(scratch_file_name);
    remove_leftover(temporary_name_for(directory_file_name));
    for (int slot = 0; slot < directory_slot_count; ++slot)
        remove_leftover(temporary_name_for(label_file_name_for(slot)));
}

}  // namespace core
