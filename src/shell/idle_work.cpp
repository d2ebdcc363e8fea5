#include "shell/idle_work.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/clock_text.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "macros/macro_playback.h"
#include "macros/macro_recording.h"
#include "shell/background_feed.h"
#include "shell/program_state.h"
#include "shell/spooler_hand_off.h"
#include "ui/info_window.h"

namespace shell {

namespace {

constexpr int bar_row = 8;
constexpr int bar_col = 1;
constexpr int bar_cells = 34;
constexpr char bar_empty = char(0xB1);   // '▒'
constexpr char bar_marker = char(0xDB);  // '█'
constexpr int date_format = 0;           // month name, day, four-digit year
constexpr int time_format = 1;           // hours, minutes and seconds

// The tick count stops at its largest value rather than wrapping round to a negative one,
// which would hold up the next job's first byte for thousands of passes.
void count_tick() {
    program_state& st = state();
    if (st.feed.idle_ticks < std::numeric_limits<std::int16_t>::max()) ++st.feed.idle_ticks;
}

// The marker's cell in the position bar; -1 for an empty database (no marker).
int bar_cell_now() {
    const program_state& st = state();
    if (st.database.label_count == 0) return -1;
    const std::int64_t percent =
        (std::int64_t(st.database.current_label) - 1) * 100 / st.database.label_count;
    return int(std::clamp<std::int64_t>(percent * bar_cells / 100, 0, bar_cells - 1));
}

bool same_second(const platform::date_time& a, const platform::date_time& b) {
    return a.second == b.second && a.minute == b.minute && a.hour == b.hour && a.day == b.day &&
           a.month == b.month && a.year == b.year;
}

// The date and time, the counters and the position bar: each written again when its value
// has changed, and all of them when anything on the screen has changed since they were.
void show_clock_counters_and_bar() {
    program_state& st = state();
    idle_display_state& shown = st.idle_display;
    const bool all = !shown.written || shown.screen_changes != kit::screen_change_count();
    const platform::date_time now = kit::kit_services().time->now();
    bool new_second = false;
    if (!shown.written || !same_second(shown.time, now)) {
        std::snprintf(shown.time_text, sizeof shown.time_text, "%s",
                      core::time_text(now, time_format).c_str());
        std::snprintf(shown.date_text, sizeof shown.date_text, "%s",
                      core::date_text(now, date_format).c_str());
        shown.time = now;
        new_second = true;
    }
    if (all || new_second) {
        ui::show_info_value(ui::info_time, shown.time_text);
        ui::show_info_value_padded(ui::info_date, shown.date_text);
    }
    if (all || shown.marked_count != st.database.marked_count) {
        ui::show_info_count(ui::info_marked_count, st.database.marked_count);
        shown.marked_count = st.database.marked_count;
    }
    if (all || shown.label_count != st.database.label_count) {
        ui::show_info_count(ui::info_label_count, st.database.label_count);
        shown.label_count = st.database.label_count;
    }
    if (const int bar_cell = bar_cell_now(); all || shown.bar_cell != bar_cell) {
        draw_position_bar();
        shown.bar_cell = bar_cell;
    }
    shown.written = true;
    shown.screen_changes = kit::screen_change_count();
}

void run_macro_steps() {
    const program_state& st = state();
    if (st.macros.macro_playing > 0) macros::playback_step();
    if (st.macros.macro_recording > 0) macros::recording_step();
}

}  // namespace

void idle_work() {
    program_state& st = state();
    count_tick();
    if (st.printing.spool_ready > 0 && st.printing.print_engine == 2) {
        if (!hand_off_to_spooler()) return;
    }
    if (st.printing.spool_ready > 0 && st.feed.idle_ticks > st.printing.background_speed) {
        st.feed.idle_ticks = 0;
        if (!feed_printer()) return;
    }
    show_clock_counters_and_bar();
    run_macro_steps();
}

void idle_step() {
    program_state& st = state();
    const int recording = st.macros.macro_recording;
    st.macros.macro_recording = 0;
    idle_work();
    st.macros.macro_recording = recording;
}

bool work_in_progress() {
    const program_state& st = state();
    return st.printing.spool_ready > 0 || st.macros.macro_playing > 0;
}

void draw_position_bar() {
    char bar[bar_cells + 1];
    std::memset(bar, bar_empty, bar_cells);
    bar[bar_cells] = '\0';
    if (const int cell = bar_cell_now(); cell >= 0) bar[cell] = bar_marker;
    kit::window_print_to(state().main_screen.info_window, bar_row, bar_col, kit::palette::plain,
                         bar);
}

}  // namespace shell
