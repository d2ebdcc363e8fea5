/*
 * Moves the macro names and key lists between the shared macro state and their two files. Loading
 * resets the state around its two tables and then fills them, falling back on free names and empty
 * lists when a file gives no bytes. Saving encodes a whole table into one string and replaces the
 * file with it, so a change to one slot rewrites all of them.
 */
#include "macros/macro_files.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "core/data_file.h"
#include "core/little_endian.h"
#include "core/name_record.h"
#include "macros/macro_state.h"

namespace macros {

namespace {

constexpr const char* free_slot_mark = "UNUSED MACRO   ";

// A key list not fully present in a short file reads as empty.
macro_key_list decode_key_list(const std::string& bytes, std::size_t offset) {
    // Starts as all zeros, and playback takes a zero key as the end of a macro. Slot 2 begins at
    // byte 400 and needs 600 bytes: a file of 599 leaves the whole list empty, not cut short.
    macro_key_list keys{};
    if (bytes.size() < offset + macro_key_list_size) return keys;
    for (int i = 0; i < macro_keys; ++i)
        keys[i] = core::get_le16(bytes, offset + 2 * i);
    return keys;
}

void read_key_lists() {
    const std::string defaults(macro_file_slots * macro_key_list_size, '\0');
    const std::string bytes = core::read_or_create(macro_keys_file, defaults).value_or(defaults);
    auto& st = macros::state();
    for (int slot = 0; slot < macro_file_slots; ++slot)
        st.macro_buffers[slot] = decode_key_list(bytes, slot * macro_key_list_size);
}

std::string encode_names() {
    const auto& st = macros::state();
    std::string bytes;
    for (int slot = 0; slot < offered_macro_slots; ++slot) {
        const char* name = st.macro_names[slot].data();
        // A name that fills all 30 bytes may have no terminator, so the length search is bounded;
        // shorter names are padded with zeros to keep each record at its fixed offset.
        std::string record(name, strnlen(name, macro_name_record_size));
        record.resize(macro_name_record_size, '\0');
        bytes += record;
    }
    std::string unused(free_macro_name);
    unused.resize(macro_name_record_size, '\0');
    return bytes + unused;
}

std::string encode_key_lists() {
    const auto& st = macros::state();
    std::string bytes;
    // 31 lists of 200 bytes, 6200 in all.
    bytes.reserve(macro_file_slots * macro_key_list_size);
    for (int slot = 0; slot < macro_file_slots; ++slot) {
        for (kit::key_code key : st.macro_buffers[slot])
            core::put_le16(bytes, key);
    }
    return bytes;
}

}  // namespace

bool write_macro_names() {
    return core::replace_file(macro_names_file, encode_names());
}

bool save_macros() {
    return core::replace_file(macro_keys_file, encode_key_lists());
}

void read_macro_names() {
    const std::string defaults = core::free_name_records(free_macro_name, macro_file_slots);
    const std::string bytes = core::read_or_create(macro_names_file, defaults).value_or(defaults);
    core::read_name_records(macros::state().macro_names, bytes, macro_name_record_size,
                            offered_macro_slots, free_macro_name);
}

bool is_free_slot_name(const char* name) {
    return std::strstr(name, free_slot_mark) != nullptr;
}

void load_macros() {
    // Every value but the two tables, which start-up has already sized, takes its first value.
    auto& st = macros::state();
    // The tables are moved into the fresh state before it replaces the old one; otherwise the
    // assignment would drop their storage, and read_key_lists indexes macro_buffers without sizing
    // it.
    macro_state first{};
    first.macro_names = std::move(st.macro_names);
    first.macro_buffers = std::move(st.macro_buffers);
    st = std::move(first);
    read_macro_names();
    read_key_lists();
}

}  // namespace macros
