#include "shell/start_up.h"

#include <cstdio>
#include <new>
#include <vector>

#include "core/data_file.h"
#include "core/label_append_batch.h"
#include "core/label_removal.h"
#include "core/macro_files.h"
#include "core/printer_settings.h"
#include "core/serial_files.h"
#include "kit/console.h"
#include "kit/keys.h"
#include "macros/macro_playback.h"
#include "macros/macro_store.h"
#include "shell/background_feed.h"
#include "shell/idle_work.h"
#include "shell/program_state.h"
#include "shell/spooler_hand_off.h"
#include "ui/program_hooks.h"

namespace shell {

namespace {

// Gives the table's memory back.
template <typename Buffer>
void release(std::vector<Buffer>& table) {
    table.clear();
    table.shrink_to_fit();
}

// Allocates `count` buffers one by one; when one cannot be had, the table gives back what it
// already holds.
template <typename Buffer>
bool allocate_table(std::vector<Buffer>& table, int count, const allocation_gate& available) {
    release(table);
    try {
        table.reserve(count);
        for (int i = 0; i < count; ++i) {
            if (!available()) {
                release(table);
                return false;
            }
            table.emplace_back();
        }
    } catch (const std::bad_alloc&) {
        release(table);
        return false;
    }
    return true;
}

bool allocate_tables(const allocation_gate& available) {
    program_state& st = state();
    return allocate_table(st.database.directory, database::directory_buffers, available) &&
           allocate_table(st.macros.macro_names, macros::macro_slots, available) &&
           allocate_table(st.macros.macro_buffers, macros::macro_slots, available) &&
           allocate_table(st.serial.serial_names, core::serial_file_slots, available);
}

// The settings and names files are rewritten whole through a temporary file beside each; a
// crash in the middle leaves that temporary file behind, as an import cut short leaves its
// labels' journal.
constexpr const char* files_rewritten_whole[] = {
    core::macro_names_file,  core::macro_keys_file, core::printer_settings_file,
    core::serial_names_file, hand_off_file,
};

void remove_leftover_temporaries() {
    core::recover_torn_appends();
    core::remove_scratch_copies();
    for (const char* name : files_rewritten_whole)
        core::remove_leftover(core::temporary_name_for(name));
}

void bind_hot_macro_keys() {
    for (int slot = 1; slot <= 10; ++slot) {
        kit::set_on_key(
            kit::keys::ctrl_function_key(slot), [slot] { macros::play_hot_macro(slot); }, 0);
    }
}

}  // namespace

bool every_buffer_available() {
    return true;
}

bool start_up(const allocation_gate& buffer_available) {
    program_state& st = state();
    st.import.picker_drive = kit::kit_services().disks->current();
    ui::install_program_hooks({idle_step, macros::stop_playing});
    if (!allocate_tables(buffer_available)) {
        kit::console_message(out_of_memory_message);
        return false;
    }
    remove_leftover_temporaries();
    resume_feed();
    macros::load_macros();
    core::load_serial_names(st.serial.serial_names);
    core::ensure_serial_definitions(st.serial.serial_definition);
    bind_hot_macro_keys();
    return true;
}

}  // namespace shell
