/*
 * Prints a text in the value column of one info window row.
 */
#include "shell/info_window.h"

#include "kit/window.h"
#include "shell/program_state.h"

namespace shell {

void show_info_value(info_row row, const char* text) {
    kit::window_print_to(state().info_window, row, info_value_col, info_value_attr, text);
}

}  // namespace shell
