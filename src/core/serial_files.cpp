/*
 * Keeps serial-number slot names and definitions in fixed-size records, so a slot's place in its
 * file is its number times the record size. Names are loaded together, changed in memory, and
 * written back by replacing the file. Definitions are read and written one record at a time.
 * Between hold() and release() the writer's writes share one handle, with its size, identity and
 * write count; otherwise each write opens and closes the file itself.
 */
#include "core/serial_files.h"

#include <algorithm>
#include <cstring>

#include "core/data_file.h"
#include "core/little_endian.h"
#include "core/name_record.h"

namespace core {

namespace {

// The two numbers and the line take 4 + 4 + 2 bytes, so the assert holds only for a mask of 40
// bytes, which puts the offsets at 40, 44 and 48.
constexpr std::size_t next_value_offset = mask_width;
constexpr std::size_t increment_offset = next_value_offset + 4;
constexpr std::size_t mask_line_offset = increment_offset + 4;
static_assert(mask_line_offset + 2 == serial_definition_record_size);

long long record_offset(int slot) {
    return static_cast<long long>(slot) * static_cast<long long>(serial_definition_record_size);
}

// Takes exactly 30 bytes, including whatever follows the NUL, and leaves out the 31st, which
// exists only in memory.
std::string name_record(const slot_name& name) {
    return std::string(name.data(), serial_name_record_size);
}

error not_written() {
    return fail(error_kind::cannot_write, std::string(serial_definitions_file) + " not written");
}

}  // namespace

definition_record encode_definition_record(const serial_definition& definition) {
    definition_record bytes;
    std::memcpy(bytes.data(), definition.mask, mask_width);
    set_le32(bytes.data() + next_value_offset, std::uint32_t(definition.next_value));
    set_le32(bytes.data() + increment_offset, std::uint32_t(definition.increment));
    set_le16(bytes.data() + mask_line_offset, std::uint16_t(definition.mask_line));
    return bytes;
}

std::string encode_definition(const serial_definition& definition) {
    const definition_record bytes = encode_definition_record(definition);
    return std::string(bytes.data(), bytes.size());
}

result<serial_definition> decode_definition(std::string_view bytes) {
    if (bytes.size() < serial_definition_record_size)
        return fail(error_kind::bad_data, std::string(serial_definitions_file) + " record of " +
                                              std::to_string(bytes.size()) + " bytes");
    serial_definition definition;
    std::memcpy(definition.mask, bytes.data(), mask_width);
    definition.next_value = std::int32_t(get_le32(bytes, next_value_offset));
    // The casts keep the bit pattern, so a negative increment survives: -1 is stored as FF FF FF
    // FF and comes back as -1.
    definition.increment = std::int32_t(get_le32(bytes, increment_offset));
    definition.mask_line = std::int16_t(get_le16(bytes, mask_line_offset));
    return definition;
}

void load_serial_names(std::vector<slot_name>& names) {
    const std::string defaults = free_name_records(free_serial_name, serial_file_slots);
    const std::string bytes = read_or_create(serial_names_file, defaults).value_or(defaults);
    read_name_records(names, bytes, serial_name_record_size, serial_file_slots, free_serial_name);
}

void name_slot(slot_name& slot, const std::string& name) {
    const std::size_t length = std::min(name.size(), serial_name_record_size - 1);
    std::memcpy(slot.data(), name.data(), length);
    slot[length] = '\0';
}

// The first loop indexes names unchecked, so from_memory must not exceed names.size(). With 5,
// slots 0 to 4 come from memory and the file is read on from byte 150.
status write_serial_names(const std::vector<slot_name>& names, int from_memory) {
    std::string bytes;
    for (int slot = 0; slot < from_memory; ++slot)
        bytes += name_record(names[std::size_t(slot)]);
    const long long kept_from = from_memory * static_cast<long long>(serial_name_record_size);
    // Must come before replace_file below, after which the old tail could no longer be read.
    const std::optional<std::string> kept = read_file_bytes(serial_names_file, kept_from);
    if (kept && kept->size() >= serial_name_record_size) {
        bytes += *kept;
    } else {
        for (std::size_t slot = std::size_t(from_memory); slot < names.size(); ++slot)
            bytes += name_record(names[slot]);
    }
    if (!replace_file(serial_names_file, bytes))
        return fail(error_kind::cannot_write, std::string(serial_names_file) + " not written");
    return {};
}

void ensure_serial_definitions(const serial_definition& fill) {
    std::string defaults;
    const std::string record = encode_definition(fill);
    for (int slot = 0; slot < serial_file_slots; ++slot)
        defaults += record;
    read_or_create(serial_definitions_file, defaults);
}

result<serial_definition> read_serial_definition(int slot) {
    file_handle file = open_existing_file(serial_definitions_file, "rb");
    if (!file) return fail(error_kind::cannot_read, serial_definitions_file);
    if (std::fseek(file.get(), long(record_offset(slot)), SEEK_SET) != 0)
        return fail(error_kind::not_found, serial_definitions_file);
    std::string bytes(serial_definition_record_size, '\0');
    // Seeking beyond the end can succeed, so a slot past the end of a short file is caught here:
    // asking for one item of 50 bytes makes a partial record count as none.
    if (std::fread(bytes.data(), bytes.size(), 1, file.get()) != 1)
        return fail(error_kind::not_found, serial_definitions_file);
    return decode_definition(bytes);
}

status sync_serial_definitions() {
    if (!platform::sync_file(serial_definitions_file))
        return fail(error_kind::cannot_write, std::string(serial_definitions_file) + " not synced");
    return {};
}

void serial_definitions_writer::hold() {
    file_handle file = open_unbuffered(serial_definitions_file, "r+b");
    held_.reset();
    if (!file) return;
    held_size_ = file_size(file.get());
    held_identity_ = platform::identity_of(file.get());
    // Zero makes the first write after opening compare the name again.
    held_writes_ = 0;
    held_.reset(file.release(), file_closer{});
}

bool serial_definitions_writer::held_file_moved() const {
    return held_ && platform::identity_at(serial_definitions_file) != held_identity_;
}

void serial_definitions_writer::release() {
    held_.reset();
}

status serial_definitions_writer::write(int slot, const serial_definition& definition) {
    // Looking at the name costs more than the write itself, so the held file is compared with
    // it on the first write and every 256th after; the job's end looks once more.
    if (held_ && held_writes_++ % 256 == 0 && held_file_moved()) release();
    file_handle opened;
    std::FILE* file = held_.get();
    // After the release above nothing is held any more, so this write and later ones open the file
    // themselves until hold() is called again.
    if (file == nullptr) {
        opened = open_unbuffered(serial_definitions_file, "r+b");
        file = opened.get();
    }
    if (file == nullptr) return not_written();
    const long long size = opened ? file_size(file) : held_size_;
    const long long offset = record_offset(slot);
    // Equality is allowed and appends: in a file of 100 bytes slot 2 starts at 100 and is added,
    // while slot 3 at 150 would leave a gap and is refused.
    if (size < 0 || offset > size) return not_written();
    const definition_record record = encode_definition_record(definition);
    const std::string_view bytes(record.data(), record.size());
    bool written = false;
    if (offset == size) {
        // A record added at the end of a short file: what did not fit is cut away again.
        written = append_at_end(file, serial_definitions_file, offset, bytes);
    } else {
        // One system call, with no seek beside it: the number reaches the system as soon as it
        // is taken, however many labels a job numbers.
        written = platform::write_at(file, offset, bytes);
    }
    // The held file is unbuffered: its bytes have reached the system already.
    if (!opened) {
        // An append moves the end, here from 100 to 150; with the old size the next slot would be
        // refused.
        if (written && offset == size) held_size_ = size + long(bytes.size());
        if (!written || std::ferror(file)) return not_written();
        return {};
    }
    // Closing stands on the left so that it also runs after a failed write; a failed close is
    // reported even when the write itself succeeded.
    if (!close_after_writing(std::move(opened)) || !written) return not_written();
    return {};
}

}  // namespace core
