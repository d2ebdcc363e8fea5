#pragma once
// The one program-wide record: it gathers the sub-records, each defined, given its first
// values and documented by the subsystem that owns it.
#include "database/database_state.h"
#include "import/import_state.h"
#include "macros/macro_state.h"
#include "printing/printing_state.h"
#include "search/search_state.h"
#include "serial/serial_state.h"
#include "shell/idle_work.h"
#include "shell/mouse_settings.h"
#include "ui/main_screen_state.h"

namespace shell {

struct program_state {
    ui::main_screen_state main_screen{};
    mouse_settings mouse{};
    database::database_state database{};
    search::search_state search{};
    import::import_state import{};
    printing::printing_state printing{};
    printing::feed_state feed{};
    serial::serial_state serial{};
    macros::macro_state macros{};
    idle_display_state idle_display{};
};

// The one instance.
program_state& state();
// Gives every sub-record its first values again, as at the start of a run (tests start each
// case from them).
void reset_state();

}  // namespace shell
