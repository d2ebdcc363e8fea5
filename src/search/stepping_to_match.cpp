// Next and Previous matching: a linear scan from the current label, one label at a time.
#include "database/database_state.h"
#include "database/label_file.h"
#include "database/label_window.h"
#include "search/database_guard.h"
#include "search/matching.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "ui/program_hooks.h"

namespace search {

namespace {

void step_to_match(int direction) {
    if (!database_ready()) return;
    auto& state = database::state();
    const std::int32_t remembered = state.current_label;
    if (!find_step(direction)) state.current_label = remembered;
    database::read_label(state.current_label);
    database::show_label();
}

}  // namespace

bool find_step(int direction) {
    auto& state = database::state();
    auto next_exists = [&state, direction] {
        return direction > 0 ? state.current_label < state.label_count : state.current_label > 1;
    };
    while (next_exists()) {
        state.current_label += direction;
        // A label that cannot be read (the file changed behind the program's back) is not
        // taken for a match on what the previous label left in memory.
        const bool read = database::read_label(state.current_label) == 1;
        ui::idle_step();
        if (read && label_matches(state.current_record, search::state().criteria)) return true;
    }
    return false;
}

void next_matching() {
    step_to_match(+1);
}

void previous_matching() {
    step_to_match(-1);
}

}  // namespace search
