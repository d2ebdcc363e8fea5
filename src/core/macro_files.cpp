/*
 * Turns the macro names and key lists into the bytes of two files and back. A read starts from the
 * bytes of an empty store, which serve both as the content of a newly created file and as the
 * fallback when no bytes come back. A write encodes all 31 records and replaces the whole file, so
 * a slot's number is simply its record's place in both files.
 */
#include "core/macro_files.h"

#include <cstring>
#include <optional>
#include <string>

#include "core/data_file.h"
#include "core/little_endian.h"

namespace core {

namespace {

constexpr const char* free_slot_mark = "UNUSED MACRO   ";

// A key list not fully present in a short file reads as empty.
macro_key_list decode_key_list(const std::string& bytes, std::size_t offset) {
    macro_key_list keys{};
    // The list for slot 2 takes bytes 400 to 599, so a file of 599 bytes gives it no keys at all
    // rather than a cut list.
    if (bytes.size() < offset + macro_key_list_size) return keys;
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = get_le16(bytes, offset + 2 * i);
    return keys;
}

std::string encode_names(const std::vector<name_buffer>& names) {
    std::string bytes;
    for (std::size_t slot = 0; slot < offered_macro_slots; ++slot) {
        std::string record;
        if (slot < names.size()) {
            const char* name = names[slot].data();
            // A name of 30 characters fills its record and leaves no NUL; store_name_record ends
            // it again on reading.
            record.assign(name, strnlen(name, macro_name_record_size));
        }
        record.resize(macro_name_record_size, '\0');
        bytes += record;
    }
    // The 31st record is written as free whatever `names` holds there, as reading also ignores it.
    std::string unused(free_macro_name);
    unused.resize(macro_name_record_size, '\0');
    return bytes + unused;
}

std::string encode_key_lists(const std::vector<macro_key_list>& lists) {
    std::string bytes;
    bytes.reserve(macro_file_slots * macro_key_list_size);
    for (std::size_t slot = 0; slot < macro_file_slots; ++slot) {
        const macro_key_list keys = slot < lists.size() ? lists[slot] : macro_key_list{};
        for (std::uint16_t key : keys)
            put_le16(bytes, key);
    }
    return bytes;
}

status replaced(const char* name, const std::string& bytes) {
    if (!replace_file(name, bytes)) return fail(error_kind::cannot_write, name);
    return {};
}

}  // namespace

std::vector<name_buffer> read_macro_names() {
    // The free name's 29 characters and its NUL make exactly one 30-byte record, so these defaults
    // line up with the slots.
    const std::string defaults = free_name_records(free_macro_name, macro_file_slots);
    const std::string bytes = read_or_create(macro_names_file, defaults).value_or(defaults);
    std::vector<name_buffer> names(macro_file_slots);
    read_name_records(names, bytes, macro_name_record_size, offered_macro_slots, free_macro_name);
    return names;
}

std::vector<macro_key_list> read_macro_key_lists() {
    const std::string defaults(macro_file_slots * macro_key_list_size, '\0');
    const std::string bytes = read_or_create(macro_keys_file, defaults).value_or(defaults);
    std::vector<macro_key_list> lists(macro_file_slots);
    for (std::size_t slot = 0; slot < lists.size(); ++slot)
        lists[slot] = decode_key_list(bytes, slot * macro_key_list_size);
    return lists;
}

status write_macro_names(const std::vector<name_buffer>& names) {
    return replaced(macro_names_file, encode_names(names));
}

status write_macro_key_lists(const std::vector<macro_key_list>& lists) {
    return replaced(macro_keys_file, encode_key_lists(lists));
}

bool is_free_slot_name(const char* name) {
    return std::strstr(name, free_slot_mark) != nullptr;
}

}  // namespace core
