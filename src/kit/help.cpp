/*
 * Keeps context help in the shared kit state: the help settings, the current category and the
 * stack that saves it. help_define binds the help key through set_on_key, so get_key runs
 * show_help, which calls the display installed with set_help_display, or does nothing when there
 * is none. The settings and the category can be read back through the getters here.
 */
#include "kit/help.h"

#include <cctype>

#include "kit/detail/kit_state.h"
#include "kit/keys.h"
#include "kit/window.h"

namespace kit {

namespace {

constexpr std::size_t help_stack_depth = 20;

void show_help() {
    if (detail::state().help_display) {
        // Runs a copy, so the display may call set_help_display while it is running.
        action display = detail::state().help_display;
        display();
    }
}

}  // namespace

void help_define(const help_spec& spec) {
    help_definition& help = detail::state().help;
    help.file_name = spec.file_name;
    for (char& ch : help.file_name)
        ch = char(std::toupper(std::uint8_t(ch)));
    help.help_key = spec.help_key;
    help.window_attr = spec.window_attr;
    help.text_attr = spec.text_attr;
    help.xref_attr = spec.xref_attr;
    help.xref_bar_attr = spec.xref_bar_attr;
    help.open = spec.open;
    help.defined = true;
    set_on_key(spec.help_key, show_help, 0);
}

void help_window(const help_window_spec& window) {
    help_definition& help = detail::state().help;
    help.top = window.top, help.left = window.left;
    help.bottom = window.bottom, help.right = window.right;
    help.border = window.border;
    help.title = window.title;
    // The placement is stored even before help_define; the status only reports that.
    set_kit_status(help.defined ? status_ok : status_help_undefined);
}

const help_definition& help_settings() {
    return detail::state().help;
}

void set_help_display(action display) {
    detail::state().help_display = std::move(display);
}

// Two stacks move together: help_stack keeps the category to return to, help_pushes the one
// pushed. With 5 current, pushing 7 stores 5 and 7 and makes 7 current; help_pop then brings back
// 5. With 20 entries held, a push changes nothing but the status.
void help_push(help_category category) {
    detail::kit_state& st = detail::state();
    if (st.help_stack.size() >= help_stack_depth) {
        set_kit_status(status_help_stack_full);
        return;
    }
    st.help_stack.push_back(st.help_current);
    st.help_pushes.push_back({active_window(), category});
    st.help_current = category;
    set_kit_status(status_ok);
}

void help_pop() {
    detail::kit_state& st = detail::state();
    if (st.help_stack.empty()) {
        set_kit_status(status_help_stack_empty);
        return;
    }
    st.help_current = st.help_stack.back();
    st.help_stack.pop_back();
    st.help_pushes.pop_back();
    set_kit_status(status_ok);
}

help_category current_help_category() {
    return detail::state().help_current;
}
void set_help_category(help_category category) {
    detail::state().help_current = category;
}
const std::vector<help_category>& help_stack() {
    return detail::state().help_stack;
}

std::vector<help_category> help_pushed_categories() {
    std::vector<help_category> categories;
    for (const detail::kit_state::help_push_record& push : detail::state().help_pushes)
        categories.push_back(push.category);
    return categories;
}

}  // namespace kit
