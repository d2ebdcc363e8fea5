#include "serial/serial_slots.h"

#include <array>
#include <cstring>

#include "core/data_file.h"
#include "kit/dialogs.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "serial/serial_files.h"
#include "serial/serial_state.h"
#include "serial/serial_write_back.h"
#include "ui/messages.h"

namespace serial {

namespace {

constexpr char free_slot_marker[] = "UNUSED SLOT";

std::string name_record(const slot_name& name) {
    return std::string(name.data(), serial_name_record_size);
}

// The names of slots 0-29 from memory, then what the file holds from record 30 on.
std::string names_file_bytes() {
    const auto& names = serial::state().serial_names;
    std::string bytes;
    for (int slot = 0; slot < offered_slots; ++slot)
        bytes += name_record(names[slot]);
    const long long kept_from = offered_slots * static_cast<long long>(serial_name_record_size);
    const auto kept = core::read_file_bytes(serial_names_file, kept_from);
    bytes +=
        kept && kept->size() >= serial_name_record_size ? *kept : name_record(names[offered_slots]);
    return bytes;
}

// The typed name and its NUL replace the start of the record; the bytes after them keep
// what the record held.
void put_name(slot_name& buffer, const std::string& name) {
    const std::size_t length = std::min(name.size(), serial_name_record_size - 1);
    std::memcpy(buffer.data(), name.data(), length);
    buffer[length] = '\0';
}

}  // namespace

int pick_serial_slot() {
    std::array<const char*, offered_slots + 1> names{};
    for (int slot = 0; slot < offered_slots; ++slot)
        names[slot] = serial::state().serial_names[slot].data();
    return kit::pick_list({.window = {.top = 6,
                                      .left = 40,
                                      .bottom = 18,
                                      .right = 72,
                                      .border = kit::border_double,
                                      .border_attr = kit::palette::pop_up,
                                      .text_attr = kit::palette::pop_up},
                           .bar_attr = kit::palette::list_bar,
                           .strings = names.data(),
                           .open = ui::add_shadow});
}

bool slot_is_free(int slot) {
    return std::strstr(serial::state().serial_names[slot].data(), free_slot_marker) != nullptr;
}

bool store_in_slot(int slot, const std::string& name) {
    serial_state& st = serial::state();
    if (!write_serial_definition(slot, st.serial_definition) || !sync_serial_definitions()) {
        ui::refuse(number_not_saved);
        return false;
    }
    st.serial_slot = slot;
    st.serial_defined = true;
    const slot_name old_name = st.serial_names[slot];
    put_name(st.serial_names[slot], name);
    if (core::replace_file(serial_names_file, names_file_bytes())) return true;
    st.serial_names[slot] = old_name;
    ui::refuse(number_not_saved);
    return false;
}

bool load_from_slot(int slot) {
    const std::optional<core::serial_definition> definition = read_serial_definition(slot);
    if (!definition) {
        ui::refuse(number_not_loaded);
        return false;
    }
    serial_state& st = serial::state();
    st.serial_slot = slot;
    st.serial_definition = *definition;
    st.serial_defined = true;
    return true;
}

}  // namespace serial
