#include "core/directory_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/data_file.h"

namespace core {

namespace {

// The longest stretch of file that can hold 100 entries: 29 characters and a CR LF each.
constexpr std::size_t most_bytes_read = directory_slot_count * (database_name_length + 2);

bool is_line_break(char ch) {
    return ch == '\n' || ch == '\r';
}

void store_entry(name_buffer& slot, std::string_view text) {
    slot.fill('\0');
    std::memset(slot.data(), ' ', database_name_length);
    for (std::size_t i = 0; i < text.size() && i < database_name_length; ++i) {
        // A NUL would cut the name short on the screen; it reads as a blank.
        if (text[i] != '\0') slot[i] = text[i];
    }
}

bool directory_file_exists() {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(directory_file_name, error));
}

// A directory file that exists but cannot be read is never replaced: its names would be lost.
bool directory_file_unreadable() {
    return directory_file_exists() && !open_existing_file(directory_file_name, "rb");
}

std::string read_directory_bytes() {
    if (!directory_file_exists()) static_cast<void>(create_directory());
    file_handle file = open_existing_file(directory_file_name, "rb");
    std::string bytes(most_bytes_read, '\0');
    const std::size_t got = file ? std::fread(bytes.data(), 1, bytes.size(), file.get()) : 0;
    bytes.resize(got);
    return bytes;
}

// Takes one entry from `bytes` at `pos`: up to a line break or 29 characters. A line break
// that ends the entry, or follows a full one, is passed over (CR LF counting as one), so a
// file with one name per line still reads as those names.
std::string_view next_entry(std::string_view bytes, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < bytes.size() && pos - start < database_name_length && !is_line_break(bytes[pos])) {
        ++pos;
    }
    const std::string_view entry = bytes.substr(start, pos - start);
    if (pos < bytes.size() && is_line_break(bytes[pos])) {
        const bool crlf = bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n';
        pos += crlf ? 2 : 1;
    }
    return entry;
}

}  // namespace

bool is_free_slot(const char* entry) {
    return std::strncmp(entry, free_slot_text, free_slot_prefix) == 0;
}

status create_directory() {
    std::string bytes;
    for (int i = 0; i < new_directory_entries; ++i)
        bytes += free_slot_text;
    if (!replace_file(directory_file_name, bytes))
        return fail(error_kind::cannot_write, directory_file_name);
    return {};
}

status write_directory(const directory_names& directory) {
    if (directory_file_unreadable()) return fail(error_kind::cannot_read, directory_file_name);
    std::string bytes;
    for (std::size_t slot = 0; slot < directory_slot_count; ++slot) {
        std::string entry;
        if (slot < directory.size()) {
            const char* name = directory[slot].data();
            entry.assign(name, std::find(name, name + database_name_length, '\0'));
        }
        entry.resize(database_name_length, ' ');
        bytes += entry;
    }
    if (!replace_file(directory_file_name, bytes))
        return fail(error_kind::cannot_write, directory_file_name);
    return {};
}

directory_names read_directory() {
    directory_names directory(directory_slot_count + 1);
    const std::string bytes = read_directory_bytes();
    std::size_t pos = 0;
    for (int slot = 0; slot < directory_slot_count; ++slot) {
        if (pos >= bytes.size()) {
            store_entry(directory[slot], free_slot_text);
            continue;
        }
        store_entry(directory[slot], next_entry(bytes, pos));
    }
    return directory;
}

}  // namespace core
