#include "database/label_commands.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/label_file.h"
#include "core/label_removal.h"
#include "database/database_messages.h"
#include "database/database_state.h"
#include "database/label_dialogs.h"
#include "database/label_marks.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "kit/form.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/info_window.h"
#include "ui/main_screen_state.h"
#include "ui/messages.h"

namespace database {

// Add and Edit: a form over the label window's cells, then a question; a label that cannot be
// written is reported and neither counted nor shown as stored.

namespace {

// Appends the work label as label label_count + 1 and makes it current.
void store_new_label() {
    auto& state = database::state();
    if (!core::write_label(state.label_file, state.label_count + 1, state.entry_buffer)) {
        ui::refuse(message::label_not_added);
        return;
    }
    state.current_record = state.entry_buffer;
    ++state.label_count;
    state.current_label = state.label_count;
}

// Writes the label Edit was started on back to its file. Through the loaded database's label
// file record while that is still the file, so that a walk over it sees the write.
bool write_edited_label(const std::string& file_name, std::int32_t n,
                        const core::label_record& label) {
    auto& state = database::state();
    if (state.label_file.name == file_name)
        return core::write_label(state.label_file, n, label).ok();
    core::label_file other{file_name};
    return core::write_label(other, n, label).ok();
}

}  // namespace

void add_label() {
    auto& state = database::state();
    if (state.form_in_progress) return;
    if (ui::refused(label_append_refusal())) return;
    form_in_progress_scope form_running;
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    show_label_number(state.label_count + 1);
    std::snprintf(state.entry_buffer.copies, core::copies_width, "01");
    if (!run_label_form(state.entry_buffer, kit::field_blank, kit::field_keep_clear_on_type)) {
        show_label();
        return;
    }
    ui::dialog_window question = ui::open_dialog(add_question);
    if (question.answer() == 'Y') store_new_label();
    show_label();
}

void edit_label() {
    auto& state = database::state();
    if (state.form_in_progress) return;
    if (ui::refused(label_change_refusal(message::nothing_to_edit))) return;
    form_in_progress_scope form_running;
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    // Step, jump, search and load keep working inside the form and may make another label (or
    // database) current meanwhile: the form edits a copy, which goes back to the label it was
    // taken from.
    const std::string edited_file = state.label_file.name;
    const std::int32_t edited_number = state.current_label;
    core::label_record edited = state.current_record;
    if (!run_label_form(edited, kit::field_keep, kit::field_keep)) {
        show_label();
        return;
    }
    ui::dialog_window question = ui::open_dialog(edit_question);
    if (question.answer() == 'Y' && !write_edited_label(edited_file, edited_number, edited))
        ui::refuse(message::label_not_changed);
    // What the file holds is shown: the edits after Y, the stored label after N.
    read_into_memory(state.current_label);
    show_label();
}

// Stepping, jumping and marking: they move current_label or flip its mark, and never look at
// form_in_progress.

namespace {

// Reads label n and shows it as the current label; a label that cannot be read (its file
// gone behind the program's back) leaves the current one.
void go_to_label(std::int32_t n) {
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    if (read_into_memory(n)) database::state().current_label = n;
    show_label();
}

// Asks for a label number: up to four digits; empty (or Esc) is 0.
std::int32_t ask_label_number() {
    kit::open_window({.top = 10,
                      .left = 10,
                      .bottom = 16,
                      .right = 35,
                      .border = kit::border_double,
                      .border_attr = kit::palette::pop_up,
                      .text_attr = kit::palette::pop_up});
    ui::add_shadow();
    kit::window_print(1, 1, kit::palette::pop_up_quiet, "What label do you want");
    kit::window_print(2, 1, kit::palette::pop_up_quiet, "     to jump to?");
    kit::window_attr(kit::palette::highlight);
    kit::window_print(4, 9, kit::palette::highlight, "    ");
    kit::window_cursor(4, 9);
    char answer[5] = {};
    kit::input_line(answer, "####");
    kit::close_window();
    return static_cast<std::int32_t>(std::strtol(answer, nullptr, 10));
}

}  // namespace

void step_forward() {
    auto& state = database::state();
    if (ui::refused(label_command_refusal())) return;
    if (state.current_label >= state.label_count) return;
    go_to_label(state.current_label + 1);
}

void step_back() {
    auto& state = database::state();
    if (ui::refused(label_command_refusal())) return;
    if (state.current_label <= 1) return;
    go_to_label(state.current_label - 1);
}

void toggle_mark() {
    auto& state = database::state();
    if (ui::refused(label_command_refusal(message::nothing_to_mark))) return;
    set_label_mark(state.current_label, !label_marked(state.current_label));
    show_label();
    ui::show_info_count(ui::info_marked_count, state.marked_count);
}

void jump_to_label() {
    auto& state = database::state();
    if (ui::refused(label_command_refusal(message::nothing_to_jump_to))) return;
    std::int32_t n = ask_label_number();
    if (n > state.label_count) n = state.label_count;
    if (n < 1) n = 1;
    go_to_label(n);
}

// Delete: the label file is copied without the current label and the copy renamed over it;
// marks stay with their label numbers.

namespace {

bool label_is_current() {
    const auto& state = database::state();
    return database_loaded() && state.current_label >= 1 &&
           state.current_label <= state.label_count;
}

void remove_current_label() {
    auto& state = database::state();
    const core::status removed =
        core::remove_label_from_file(state.label_file, state.current_label);
    if (removed) {
        --state.label_count;
    } else if (removed.error().kind == core::error_kind::cannot_open) {
        ui::refuse(message::cannot_open_label_file);
    } else if (removed.error().kind == core::error_kind::cannot_create) {
        ui::refuse(message::cannot_open_scratch_file);
    } else {
        ui::refuse(message::label_not_deleted);
    }
}

}  // namespace

void delete_label() {
    auto& state = database::state();
    if (state.form_in_progress) return;
    // The label window is made active before the refusals, so that their error box opens
    // below the label window's cursor.
    ui::active_window_scope restore_active;
    kit::activate_window(ui::main_screen().label_window);
    if (ui::refused(label_change_refusal(message::nothing_to_delete))) return;
    form_in_progress_scope form_running;
    ui::dialog_window question = ui::open_dialog(delete_question);
    // A hot key pressed at the question (Load) may have left no label current meanwhile.
    if (question.answer() == 'Y' && label_is_current()) remove_current_label();
    if (state.current_label > state.label_count) state.current_label = state.label_count;
    if (state.label_count == 0) {
        clear_record();
    } else {
        read_into_memory(state.current_label);
    }
    show_label();
}

}  // namespace database
