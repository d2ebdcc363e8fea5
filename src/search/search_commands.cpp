#include "search/search_commands.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/label_record_layout.h"
#include "core/label_scan.h"
#include "core/search_matching.h"
#include "core/search_walk.h"
#include "database/database_commands.h"
#include "database/database_state.h"
#include "database/label_marks.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "kit/form.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/dialog.h"
#include "ui/main_screen_state.h"
#include "ui/messages.h"
#include "ui/program_hooks.h"

namespace search {

namespace {

// The search commands write "Database" with a capital D.
constexpr char no_database_message[] = "No Database has been loaded!";

// True when a database is loaded. Otherwise refuses with the search commands' message and
// offers the database list; true only when the user loaded one from it.
bool database_ready() {
    if (database::database_loaded()) return true;
    ui::refuse(no_database_message);
    database::load_database();
    return database::database_loaded();
}

}  // namespace

// The Add and Edit search info forms over the search window.

namespace {

constexpr int key_col = 7;
constexpr int line_col = 25;
constexpr const char* key_picture = "**********";

struct search_form {
    int mode;                  // Add starts blank, Edit with the criteria in force
    const char* line_picture;  // Edit lets the user type one character more
};

constexpr search_form add_form{kit::field_blank, "*************************"};
constexpr search_form edit_form{kit::field_keep, "**************************"};

void run_search_form(const search_form& form) {
    auto& state = search::state();
    database::form_in_progress_scope form_running;
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().search_window);
    const search_window_cells shown_before = take_search_window_cells();

    // The form edits a copy, so the criteria in force stay exactly as they were until the
    // form is accepted: for a search started by its hot key meanwhile, and after Esc.
    core::search_criteria edited = state.criteria;
    kit::form_begin(kit::palette::form, kit::palette::editing);
    for (int i = 0; i < core::key_count; ++i) {
        kit::form_field({.row = i,
                         .col = key_col,
                         .buffer = edited.key_criteria[i],
                         .picture = key_picture,
                         .mode = form.mode});
    }
    for (int j = 0; j < core::line_count; ++j) {
        kit::form_field({.row = j,
                         .col = line_col,
                         .buffer = edited.line_criteria[j],
                         .picture = form.line_picture,
                         .mode = form.mode});
    }
    if (kit::form_read() == 0) {
        core::trim_criteria(edited);
        edited.search_type = state.criteria.search_type;
        state.criteria = edited;
    } else {
        restore_search_window_cells(shown_before);
    }
}

}  // namespace

void add_search_info() {
    run_search_form(add_form);
}

void edit_search_info() {
    run_search_form(edit_form);
}

// Switching between AND and OR: the menu item and the search window show the type in force.

namespace {

struct search_type_texts {
    int type;
    std::string_view item_text;  // the Searching menu's item
    const char* window_text;     // the search window, row 5
};

constexpr search_type_texts type_texts[] = {
    {core::search_and, "search Type       [AND]", "Type [AND]"},
    {core::search_or, "search Type        [OR]", "Type [OR ]"},
};
// Both item texts have the same length, so the item keeps its width.
static_assert(type_texts[0].item_text.size() == type_texts[1].item_text.size());
static_assert(type_texts[0].item_text.size() < sizeof(search_state::search_type_text));

// Where the item sits in the open Searching menu (the active window while the command runs),
// and the selection bar's attribute.
constexpr int item_row = 2;
constexpr int item_col = 0;
constexpr int type_row = 5;
constexpr int type_col = 1;

}  // namespace

void toggle_search_type() {
    auto& state = search::state();
    const search_type_texts& next =
        type_texts[state.criteria.search_type == core::search_and ? 1 : 0];
    char* item_text = state.search_type_text;
    std::memcpy(item_text, next.item_text.data(), next.item_text.size());
    item_text[next.item_text.size()] = '\0';
    kit::window_print(item_row, item_col, kit::palette::selection_bar, item_text);
    state.criteria.search_type = next.type;
    kit::window_print_to(ui::main_screen().search_window, type_row, type_col,
                         kit::palette::search_window, next.window_text);
}

// Next and Previous matching: a linear scan from the current label, one label at a time.

namespace {

// The idle work during a walk, paced by the clock: matching a label takes a fraction of what
// an idle pass does (reading the clock, writing the info window), so the walk looks at the
// clock every so many labels and runs a pass when a few milliseconds have gone by since the
// last, and at the first label.
class paced_idle_work {
  public:
    void operator()() {
        if (labels_++ % labels_between_looks != 0) return;
        platform::clock* clock = kit::kit_services().time;
        const std::int64_t now = clock ? clock->monotonic_ms() : 0;
        if (passes_ > 0 && now - last_pass_ms_ < pass_interval_ms) return;
        ui::idle_step();
        last_pass_ms_ = now;
        ++passes_;
    }

  private:
    static constexpr std::uint32_t labels_between_looks = 64;
    static constexpr std::int64_t pass_interval_ms = 2;
    std::uint32_t labels_ = 0;
    std::int64_t last_pass_ms_ = 0;
    std::uint64_t passes_ = 0;
};

// A walk over the loaded database's labels that keeps the idle work going.
core::search_walk walk_over(core::label_scan& scan) {
    return {scan, search::state().criteria, database::state().label_count, paced_idle_work{}};
}

// A match becomes the current label, decoded from the bytes it matched on; when there is
// none the current label stays.
void step_to_match(int direction) {
    if (!database_ready()) return;
    auto& state = database::state();
    core::label_scan scan(state.label_file);
    if (const std::optional<std::int32_t> found =
            core::next_match(walk_over(scan), state.current_label, direction)) {
        state.current_label = *found;
        core::decode_label(*scan.record(*found), state.current_record);
    }
    database::show_label();
}

// Marks are set, never cleared, and a label already marked is not counted again.
void mark_all(bool matching) {
    if (!database_ready()) return;
    core::label_scan scan(database::state().label_file);
    for (std::int32_t n : core::labels_to_mark(walk_over(scan), matching))
        database::set_label_mark(n, true);
    database::show_label();
}

}  // namespace

void next_matching() {
    step_to_match(+1);
}

void previous_matching() {
    step_to_match(-1);
}

void mark_all_matching() {
    mark_all(true);
}

void mark_all_not_matching() {
    mark_all(false);
}

}  // namespace search
