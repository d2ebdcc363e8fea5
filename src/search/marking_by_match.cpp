// Mark all matching and Mark all not matching: marks are set, never cleared, and a label
// already marked is not counted again.
#include "database/database_state.h"
#include "database/label_file.h"
#include "database/label_marks.h"
#include "database/label_window.h"
#include "search/database_guard.h"
#include "search/matching.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "ui/program_hooks.h"

namespace search {

namespace {

// Puts the label that was current before the scan back into memory and into the window.
void return_to_label(std::int32_t remembered) {
    auto& state = database::state();
    state.current_label = remembered;
    database::read_label(state.current_label);
    database::show_label();
}

}  // namespace

void mark_all_matching() {
    if (!database_ready()) return;
    auto& state = database::state();
    const std::int32_t remembered = state.current_label;
    state.current_label = 0;
    while (find_step(+1)) {
        ui::idle_step();
        database::set_label_mark(state.current_label, true);
    }
    return_to_label(remembered);
}

void mark_all_not_matching() {
    if (!database_ready()) return;
    auto& state = database::state();
    const std::int32_t remembered = state.current_label;
    for (std::int32_t n = 1; n <= state.label_count; ++n) {
        state.current_label = n;
        // A label that cannot be read is left as it is rather than judged on the label
        // that was in memory before it.
        const bool read = database::read_label(n) == 1;
        if (read && !label_matches(state.current_record, search::state().criteria)) {
            database::set_label_mark(n, true);
        }
        ui::idle_step();
    }
    return_to_label(remembered);
}

}  // namespace search
