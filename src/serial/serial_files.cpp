/*
 * Turns serial-number definitions into fixed 50-byte records and back, and reads and writes those
 * records by slot; it also loads the slot names. Outside a hold, a write opens the definitions
 * file, writes one record and closes it. Between hold_serial_definitions_open and
 * release_serial_definitions, writes share one handle kept in the serial state, with the file's
 * size and identity beside it. Reads open the file afresh. Syncing to disk is a separate step for
 * the caller to take after its writes.
 */
#include "serial/serial_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/data_file.h"
#include "core/little_endian.h"
#include "core/name_record.h"
#include "platform/durable_files.h"
#include "serial/serial_state.h"

namespace serial {

namespace {

constexpr std::size_t next_value_offset = core::mask_width;
constexpr std::size_t increment_offset = next_value_offset + 4;
constexpr std::size_t mask_line_offset = increment_offset + 4;
static_assert(mask_line_offset + 2 == serial_definition_record_size);

long long record_offset(int slot) {
    return static_cast<long long>(slot) * static_cast<long long>(serial_definition_record_size);
}

}  // namespace

std::string encode_definition(const core::serial_definition& definition) {
    // The explicit length copies the whole mask field, bytes after a NUL included, so the numbers
    // land at their fixed offsets.
    std::string bytes(definition.mask, core::mask_width);
    core::put_le32(bytes, std::uint32_t(definition.next_value));
    core::put_le32(bytes, std::uint32_t(definition.increment));
    core::put_le16(bytes, std::uint16_t(definition.mask_line));
    return bytes;
}

core::serial_definition decode_definition(const std::string& bytes) {
    core::serial_definition definition;
    // Needs a full record: the length of the bytes is not checked here.
    std::memcpy(definition.mask, bytes.data(), core::mask_width);
    definition.next_value = std::int32_t(core::get_le32(bytes, next_value_offset));
    definition.increment = std::int32_t(core::get_le32(bytes, increment_offset));
    definition.mask_line = std::int16_t(core::get_le16(bytes, mask_line_offset));
    return definition;
}

void load_serial_names() {
    const std::string defaults = core::free_name_records(free_serial_name, serial_file_slots);
    // When this yields no bytes, the defaults stand in and every name in memory reads as a free
    // slot.
    const std::string bytes = core::read_or_create(serial_names_file, defaults).value_or(defaults);
    core::read_name_records(serial::state().serial_names, bytes, serial_name_record_size,
                            serial_file_slots, free_serial_name);
}

void ensure_serial_definitions() {
    std::string defaults;
    const std::string record = encode_definition(serial::state().serial_definition);
    for (int slot = 0; slot < serial_file_slots; ++slot)
        defaults += record;
    core::read_or_create(serial_definitions_file, defaults);
}

std::optional<core::serial_definition> read_serial_definition(int slot) {
    core::file_handle file = core::open_existing_file(serial_definitions_file, "rb");
    if (!file || std::fseek(file.get(), long(record_offset(slot)), SEEK_SET) != 0)
        return std::nullopt;
    std::string bytes(serial_definition_record_size, '\0');
    // The record is read as one item, so a partial one at the end of the file counts as 0 and
    // gives no definition.
    if (std::fread(bytes.data(), bytes.size(), 1, file.get()) != 1) return std::nullopt;
    return decode_definition(bytes);
}

void hold_serial_definitions_open() {
    serial_state& st = serial::state();
    core::file_handle file = core::open_unbuffered(serial_definitions_file, "r+b");
    st.held_definitions.reset();
    // With nothing held, each write opens the file for itself.
    if (!file) return;
    // Measured once: write_serial_definition uses this size for the held file and raises it after
    // an append.
    st.held_size = core::file_size(file.get());
    st.held_identity = platform::identity_of(file.get());
    st.held_writes = 0;
    st.held_definitions.reset(file.release(), core::file_closer{});
}

bool held_serial_definitions_moved() {
    const serial_state& st = serial::state();
    return st.held_definitions &&
           platform::identity_at(serial_definitions_file) != st.held_identity;
}

void release_serial_definitions() {
    serial::state().held_definitions.reset();
}

bool write_serial_definition(int slot, const core::serial_definition& definition) {
    serial_state& st = serial::state();
    // Looking at the name costs more than the write itself, so the held file is compared with
    // it on the first write-back and every 256th after; the job's end looks once more.
    if (st.held_definitions && st.held_writes++ % 256 == 0 && held_serial_definitions_moved())
        release_serial_definitions();
    core::file_handle opened;
    std::FILE* file = st.held_definitions.get();
    if (file == nullptr) {
        opened = core::open_unbuffered(serial_definitions_file, "r+b");
        file = opened.get();
    }
    if (file == nullptr) return false;
    const long long size = opened ? core::file_size(file) : st.held_size;
    const long long offset = record_offset(slot);
    // In a 150-byte file, slot 2 (offset 100) is overwritten, slot 3 (offset 150) is appended and
    // slot 4 (offset 200) is refused, as it would leave a gap.
    if (size < 0 || offset > size) return false;
    const std::string bytes = encode_definition(definition);
    bool written = false;
    if (offset == size) {
        // A record added at the end of a short file: what did not fit is cut away again.
        written = core::append_at_end(file, serial_definitions_file, offset, bytes);
    } else {
        written = std::fseek(file, long(offset), SEEK_SET) == 0 &&
                  std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
    }
    // The held file is unbuffered: its bytes have reached the system already.
    if (!opened) {
        if (written && offset == size) st.held_size = size + long(bytes.size());
        return written && !std::ferror(file);
    }
    // The close runs even after a failed write, and a failed close turns a good write into false.
    return core::close_after_writing(std::move(opened)) && written;
}

bool sync_serial_definitions() {
    return platform::sync_file(serial_definitions_file);
}

}  // namespace serial
