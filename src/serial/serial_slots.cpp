/*
 * Lets the user pick a slot and moves a definition between that slot and memory. Storing or
 * loading also makes the slot the one later numbers are written back to.
 */
#include "serial/serial_slots.h"

#include <array>
#include <cstring>

#include "core/data_file.h"
#include "core/serial_files.h"
#include "serial/serial_state.h"
#include "serial/serial_write_back.h"
#include "ui/messages.h"
#include "ui/name_window.h"

namespace serial {

namespace {

constexpr char free_slot_marker[] = "UNUSED SLOT";

}  // namespace

int pick_serial_slot() {
    // Entry 30 stays null after the 30 names; pick_slot is given no count.
    std::array<const char*, offered_slots + 1> names{};
    for (int slot = 0; slot < offered_slots; ++slot)
        names[slot] = serial::state().serial_names[slot].data();
    return ui::pick_slot(names.data());
}

bool slot_is_free(int slot) {
    return std::strstr(serial::state().serial_names[slot].data(), free_slot_marker) != nullptr;
}

bool store_in_slot(int slot, const std::string& name) {
    serial_state& st = serial::state();
    if (!st.definitions_file.write(slot, st.serial_definition) ||
        !core::sync_serial_definitions()) {
        ui::refuse(number_not_saved);
        return false;
    }
    // The definition is on disk by now, so the slot stays current even if writing the names fails
    // below.
    st.serial_slot = slot;
    st.serial_defined = true;
    // The name is changed in memory before the write, so the old one is kept to put back on
    // failure.
    const core::slot_name old_name = st.serial_names[slot];
    core::name_slot(st.serial_names[slot], name);
    if (core::write_serial_names(st.serial_names, offered_slots)) return true;
    st.serial_names[slot] = old_name;
    ui::refuse(number_not_saved);
    return false;
}

bool load_from_slot(int slot) {
    // Read before any state changes, so a failure leaves the current definition and slot alone.
    const core::result<core::serial_definition> definition = core::read_serial_definition(slot);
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
