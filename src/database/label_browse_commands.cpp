// Stepping, jumping and marking: they move current_label or flip its mark, and never look at
// form_in_progress.
#include <cstdlib>

#include "database/database_state.h"
#include "database/label_commands.h"
#include "database/label_file.h"
#include "database/label_marks.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "database/refusal.h"
#include "kit/form.h"
#include "kit/window.h"
#include "ui/add_shadow.h"
#include "ui/info_window.h"
#include "ui/main_screen_state.h"

namespace database {

namespace {

// Reads label n and shows it as the current label; a label that cannot be read (its file
// gone behind the program's back) leaves the current one.
void go_to_label(std::int32_t n) {
    auto& state = ui::main_screen();
    const kit::window_handle previous = kit::active_window();
    kit::activate_window(state.label_window);
    if (read_label(n) == 1) database::state().current_label = n;
    show_label();
    kit::activate_window(previous);
}

// Asks for a label number: up to four digits; empty (or Esc) is 0.
std::int32_t ask_label_number() {
    kit::open_window(10, 10, 16, 35, kit::border_double, 0x70, 0x70);
    ui::add_shadow();
    kit::window_print(1, 1, 0x78, "What label do you want");
    kit::window_print(2, 1, 0x78, "     to jump to?");
    kit::window_attr(0x0F);
    kit::window_print(4, 9, 0x0F, "    ");
    kit::window_cursor(4, 9);
    char answer[5] = {};
    kit::input_line(answer, "####");
    kit::close_window();
    return static_cast<std::int32_t>(std::strtol(answer, nullptr, 10));
}

}  // namespace

void step_forward() {
    auto& state = database::state();
    if (refused(label_command_refusal())) return;
    if (state.current_label >= state.label_count) return;
    go_to_label(state.current_label + 1);
}

void step_back() {
    auto& state = database::state();
    if (refused(label_command_refusal())) return;
    if (state.current_label <= 1) return;
    go_to_label(state.current_label - 1);
}

void toggle_mark() {
    auto& state = database::state();
    if (refused(label_command_refusal(message::nothing_to_mark))) return;
    set_label_mark(state.current_label, !label_marked(state.current_label));
    show_label();
    ui::show_info_count(ui::info_marked_count, state.marked_count);
}

void jump_to_label() {
    auto& state = database::state();
    if (refused(label_command_refusal(message::nothing_to_jump_to))) return;
    std::int32_t n = ask_label_number();
    if (n > state.label_count) n = state.label_count;
    if (n < 1) n = 1;
    go_to_label(n);
}

}  // namespace database
