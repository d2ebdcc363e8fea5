// The Add and Edit search info forms over the search window.
#include "database/database_state.h"
#include "kit/form.h"
#include "kit/window.h"
#include "search/matching.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "ui/dialog.h"
#include "ui/main_screen_state.h"

namespace search {

namespace {

constexpr kit::attribute field_attr = 0x1F;
constexpr kit::attribute edit_attr = 0x03;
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
    search_criteria edited = state.criteria;
    kit::form_begin(field_attr, edit_attr);
    for (int i = 0; i < database::key_count; ++i) {
        kit::form_field(i, key_col, edited.key_criteria[i], key_picture, form.mode);
    }
    for (int j = 0; j < database::line_count; ++j) {
        kit::form_field(j, line_col, edited.line_criteria[j], form.line_picture, form.mode);
    }
    if (kit::form_read() == 0) {
        trim_criteria(edited);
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

}  // namespace search
