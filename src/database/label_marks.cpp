/*
 * Keeps marks in a shared table indexed by label number, with a running count that changes
 * alongside it.
 */
#include "database/label_marks.h"

#include <algorithm>

#include "database/database_state.h"

namespace database {

bool label_marked(std::int32_t n) {
    const auto& marks = database::state().marks;
    return n >= 1 && static_cast<std::size_t>(n) < marks.size() && marks[n] != 0;
}

void set_label_mark(std::int32_t n, bool marked) {
    // A mark already as wanted is left alone, so marked_count does not move twice for it and
    // clearing beyond the table does not grow it.
    if (n < 1 || label_marked(n) == marked) return;
    auto& state = database::state();
    if (static_cast<std::size_t>(n) >= state.marks.size()) state.marks.resize(n + 1, 0);
    state.marks[n] = marked ? 1 : 0;
    state.marked_count += marked ? 1 : -1;
}

void clear_marks() {
    auto& state = database::state();
    std::fill(state.marks.begin(), state.marks.end(), 0);
    state.marked_count = 0;
}

}  // namespace database
