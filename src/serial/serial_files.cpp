#include "serial/serial_files.h"

#include <cstring>
#include <string>

#include "shell/little_endian.h"
#include "shell/name_record.h"
#include "shell/program_state.h"
#include "shell/start_up_file.h"

namespace serial {

namespace {

// The 50 bytes of a definition: the mask, the next value, the increment, the mask's line.
std::string encode(const serial_definition& definition) {
    std::string bytes(definition.mask, mask_width);
    shell::put_le32(bytes, std::uint32_t(definition.next_value));
    shell::put_le32(bytes, std::uint32_t(definition.increment));
    shell::put_le16(bytes, std::uint16_t(definition.mask_line));
    return bytes;
}

}  // namespace

void load_serial_names() {
    const std::string defaults = shell::free_name_records(free_serial_name, serial_file_slots);
    const std::string bytes = shell::read_or_create(serial_names_file, defaults).value_or(defaults);
    shell::read_name_records(shell::state().serial_names, bytes, serial_name_record_size,
                             serial_file_slots, free_serial_name);
}

void ensure_serial_definitions() {
    std::string defaults;
    const std::string record = encode(shell::state().serial_definition);
    for (int slot = 0; slot < serial_file_slots; ++slot)
        defaults += record;
    shell::read_or_create(serial_definitions_file, defaults);
}

}  // namespace serial
