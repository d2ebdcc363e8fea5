#include "serial/serial_files.h"

#include <cstring>
#include <string>

#include "files/little_endian.h"
#include "files/name_record.h"
#include "files/start_up_file.h"
#include "serial/serial_state.h"

namespace serial {

namespace {

// The 50 bytes of a definition: the mask, the next value, the increment, the mask's line.
std::string encode(const serial_definition& definition) {
    std::string bytes(definition.mask, mask_width);
    files::put_le32(bytes, std::uint32_t(definition.next_value));
    files::put_le32(bytes, std::uint32_t(definition.increment));
    files::put_le16(bytes, std::uint16_t(definition.mask_line));
    return bytes;
}

}  // namespace

void load_serial_names() {
    const std::string defaults = files::free_name_records(free_serial_name, serial_file_slots);
    const std::string bytes = files::read_or_create(serial_names_file, defaults).value_or(defaults);
    files::read_name_records(serial::state().serial_names, bytes, serial_name_record_size,
                             serial_file_slots, free_serial_name);
}

void ensure_serial_definitions() {
    std::string defaults;
    const std::string record = encode(serial::state().serial_definition);
    for (int slot = 0; slot < serial_file_slots; ++slot)
        defaults += record;
    files::read_or_create(serial_definitions_file, defaults);
}

}  // namespace serial
