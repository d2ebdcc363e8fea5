/*
 * Links the slot tables in the program's state to the core file calls: a read replaces a whole
 * table, a write passes a whole one and reduces the outcome to a bool.
 */
#include "macros/macro_store.h"

#include <utility>

#include "core/macro_files.h"
#include "macros/macro_state.h"

namespace macros {

void load_macros() {
    // Every value but the two tables takes its first value.
    auto& st = macros::state();
    macro_state first{};
    // Moved out first, or the assignment below would empty both tables.
    first.macro_names = std::move(st.macro_names);
    first.macro_buffers = std::move(st.macro_buffers);
    st = std::move(first);
    read_macro_names();
    st.macro_buffers = core::read_macro_key_lists();
}

void read_macro_names() {
    macros::state().macro_names = core::read_macro_names();
}

bool write_macro_names() {
    return core::write_macro_names(macros::state().macro_names).ok();
}

bool save_macros() {
    return core::write_macro_key_lists(macros::state().macro_buffers).ok();
}

}  // namespace macros
