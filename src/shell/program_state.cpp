/*
 * Keeps the one program-wide record and lends it out by reference, so a write through a
 * subsystem's accessor shows in shell::state() too.
 */
#include "shell/program_state.h"

namespace shell {

program_state& state() {
    // Built on the first call, so callers need no set-up step.
    static program_state the_state;
    return the_state;
}

void reset_state() {
    // Assigns in place: references to the sub-records stay valid, while their old contents are
    // replaced.
    state() = program_state();
}

}  // namespace shell

// Each subsystem reaches its own sub-record of the one instance through its own accessor.
ui::main_screen_state& ui::main_screen() {
    return shell::state().main_screen;
}
database::database_state& database::state() {
    return shell::state().database;
}
search::search_state& search::state() {
    return shell::state().search;
}
::import::import_state& ::import::state() {
    return shell::state().import;
}
printing::printing_state& printing::state() {
    return shell::state().printing;
}
printing::feed_state& printing::feed() {
    return shell::state().feed;
}
serial::serial_state& serial::state() {
    return shell::state().serial;
}
macros::macro_state& macros::state() {
    return shell::state().macros;
}
