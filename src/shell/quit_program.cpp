#include "shell/quit_program.h"

#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "shell/background_feed.h"
#include "shell/program_state.h"

namespace shell {

namespace {

constexpr int slide_steps = 24;
// The screen only reaches the terminal at key waits; each step is shown by itself, a few
// milliseconds apart, so that the user sees the windows slide.
constexpr int slide_step_ms = 4;

void slide_off(kit::window_handle window) {
    kit::activate_window(window);
    for (int step = 0; step < slide_steps; ++step) {
        kit::window_move(kit::move_down);
        kit::present_screen();
        kit::kit_services().sound->wait_ms(slide_step_ms);
    }
}

}  // namespace

void clear_to_exit_screen() {
    kit::screen_fill(
        {.top = 0, .left = 0, .bottom = kit::screen_rows - 1, .right = kit::screen_cols - 1}, ' ',
        kit::palette::exit_screen);
    kit::set_screen_cursor(0, 0);
}

void quit_program() {
    save_feed_position();
    const program_state& st = state();
    for (kit::window_handle window : {st.main_screen.label_window, st.main_screen.search_window,
                                      st.main_screen.info_window, st.main_screen.macro_window}) {
        slide_off(window);
    }
    clear_to_exit_screen();
    kit::show_cursor();
}

}  // namespace shell
