/*
 * Brings up the screen at program start from two constant tables, one of windows and one of their
 * fixed texts. build_main_screen installs the kit's hooks, fills the backdrop, opens the windows
 * in table order and then prints the first values. Opening a window stores its handle in the main
 * screen state. The position bar and the menu hooks reach a window through that handle, so a
 * window has to be opened before they draw in it or raise it.
 */
#include "shell/main_screen.h"

#include <cstdio>
#include <string>

#include "kit/help.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "macros/macro_window.h"
#include "shell/idle_work.h"
#include "shell/program_state.h"
#include "ui/help_display.h"
#include "ui/info_window.h"
#include "ui/messages.h"
#include "ui/status_line.h"

namespace shell {

namespace {

constexpr std::uint8_t background_char = 0xB1;  // '▒'

// One permanent window: its screen rectangle with the borders included, its colour and title, and
// the state member that receives its handle. The member pointer lets one function open all the
// windows.
struct window_spec {
    ui::permanent_window which;
    int top, left, bottom, right;
    kit::attribute attr;
    const char* title;
    kit::window_handle ui::main_screen_state::*handle;
};

// Opened in this order, so at start the search window lies over the info window.
constexpr window_spec permanent_windows[] = {
    {ui::macro_win, 11, 56, 22, 77, kit::palette::macro_window, "\xB4 Macro top ten \xC3",
     &ui::main_screen_state::macro_window},
    {ui::label_win, 11, 1, 22, 52, kit::palette::label_window, "\xB4 Label window \xC3",
     &ui::main_screen_state::label_window},
    {ui::info_win, 1, 39, 11, 76, kit::palette::info_window, "\xB4 Info window \xC3",
     &ui::main_screen_state::info_window},
    {ui::search_win, 2, 1, 9, 54, kit::palette::search_window, "\xB4 Search window \xC3",
     &ui::main_screen_state::search_window},
};

// Row and column count from inside the window's border, unlike the screen coordinates of
// window_spec.
struct fixed_text {
    ui::permanent_window which;
    int row, col;
    kit::attribute attr;
    const char* text;
};

// The ten macro captions fill inner rows 0 to 9 of the macro window. The last one starts a column
// further left with one more space, so its digit and colon still line up with the others.
constexpr fixed_text fixed_texts[] = {
    {ui::macro_win, 0, 1, kit::palette::macro_window, " 1:"},
    {ui::macro_win, 1, 1, kit::palette::macro_window, " 2:"},
    {ui::macro_win, 2, 1, kit::palette::macro_window, " 3:"},
    {ui::macro_win, 3, 1, kit::palette::macro_window, " 4:"},
    {ui::macro_win, 4, 1, kit::palette::macro_window, " 5:"},
    {ui::macro_win, 5, 1, kit::palette::macro_window, " 6:"},
    {ui::macro_win, 6, 1, kit::palette::macro_window, " 7:"},
    {ui::macro_win, 7, 1, kit::palette::macro_window, " 8:"},
    {ui::macro_win, 8, 1, kit::palette::macro_window, " 9:"},
    {ui::macro_win, 9, 0, kit::palette::macro_window, "  0:"},
    {ui::label_win, 0, 1, kit::palette::label_heading,
     "Label # [      ]   Print [    ]    Marked [   ]"},
    {ui::label_win, 1, 1, kit::palette::label_caption, "Key 1:                Key2:"},
    {ui::label_win, 2, 1, kit::palette::label_caption, "Key 3:                Key4:"},
    {ui::label_win, 4, 1, kit::palette::label_caption, "Line 1:"},
    {ui::label_win, 5, 1, kit::palette::label_caption, "Line 2:"},
    {ui::label_win, 6, 1, kit::palette::label_caption, "Line 3:"},
    {ui::label_win, 7, 1, kit::palette::label_caption, "Line 4:"},
    {ui::label_win, 8, 1, kit::palette::label_caption, "Line 5:"},
    {ui::label_win, 9, 1, kit::palette::label_caption, "Line 6:"},
    {ui::info_win, 0, 1, kit::palette::info_window, "            Date:"},
    {ui::info_win, 1, 1, kit::palette::info_window, "            Time:"},
    {ui::info_win, 2, 1, kit::palette::info_window, " Database loaded:"},
    {ui::info_win, 3, 1, kit::palette::info_window, "Number of labels:"},
    {ui::info_win, 4, 1, kit::palette::info_window, "   Marked labels:"},
    {ui::info_win, 5, 1, kit::palette::info_window, "  Serial numbers:"},
    {ui::info_win, 6, 1, kit::palette::info_window, "    Print engine:"},
    {ui::search_win, 0, 1, kit::palette::search_window, "Key 1:           Line 1:"},
    {ui::search_win, 1, 1, kit::palette::search_window, "Key 2:           Line 2:"},
    {ui::search_win, 2, 1, kit::palette::search_window, "Key 3:           Line 3:"},
    {ui::search_win, 3, 1, kit::palette::search_window, "Key 4:           Line 4:"},
    {ui::search_win, 4, 1, kit::palette::search_window, "                 Line 5:"},
    {ui::search_win, 5, 1, kit::palette::search_window, "Type [AND]       Line 6:"},
};

// The divider drawn across the info window, borders included, over its eighth inner row.
constexpr const char* position_divider =
    "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4 Position "
    "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4";
// The info window's top border is on screen row 1, so the divider lands on row 9, which is inner
// row 7; the position bar lies on inner row 8, just below.
constexpr int divider_offset = 8;  // rows below the window's top border row

constexpr const char* first_engine_name = "Normal          ";
constexpr int database_name_width = 30;

// Installs the idle pass and the busy check, then starts the screen and the mouse. The mouse speed
// and mode come from the program state and are applied after mouse_start.
void start_kit() {
    program_state& st = state();
    kit::set_idle_hook(idle_work);
    kit::set_busy_check(work_in_progress);
    kit::video_start();
    kit::hide_cursor();
    kit::mouse_start();
    kit::mouse_sensitivity(st.mouse.mouse_speed.horizontal, st.mouse.mouse_speed.vertical);
    kit::mouse_key_emulation(st.mouse.mouse_mode);
}

void define_help() {
    kit::set_help_display(ui::show_help);
    kit::help_define({.file_name = "QUILBY.HLP",
                      .help_key = kit::keys::f1,
                      .window_attr = kit::palette::pop_up,
                      .text_attr = kit::palette::pop_up,
                      .xref_attr = kit::palette::pop_up_accent,
                      .xref_bar_attr = kit::palette::selection_bar});
    // The help window takes the whole screen of 25 rows and 80 columns, borders included.
    kit::help_window({.top = 0,
                      .left = 0,
                      .bottom = 24,
                      .right = 79,
                      .border = kit::border_single,
                      .title = true});
}

// Prints into whichever window is active, so it has to be called while the wanted window is the
// one just opened.
void write_fixed_texts(ui::permanent_window which) {
    for (const fixed_text& text : fixed_texts) {
        if (text.which == which) kit::window_print(text.row, text.col, text.attr, text.text);
    }
}

void open_permanent_window(const window_spec& spec) {
    program_state& st = state();
    st.main_screen.window_positions[spec.which] = {std::uint8_t(spec.left), std::uint8_t(spec.top)};
    // The handle is stored before the info window's extras are drawn, because draw_position_bar
    // finds the window through the state.
    st.main_screen.*spec.handle = kit::open_window({.top = spec.top,
                                                    .left = spec.left,
                                                    .bottom = spec.bottom,
                                                    .right = spec.right,
                                                    .border = kit::border_single,
                                                    .border_attr = spec.attr,
                                                    .text_attr = spec.attr});
    // The shadow, title and text calls name no window; they work on the one just opened.
    ui::add_shadow();
    kit::window_title(spec.title, kit::title_left, spec.attr);
    write_fixed_texts(spec.which);
    if (spec.which == ui::info_win) {
        // This print takes screen coordinates: row 1 + 8 = 9, starting at column 39. The divider's
        // 38 characters reach column 76 and so replace both side borders on that row.
        kit::screen_print(spec.top + divider_offset, spec.left, spec.attr, position_divider);
        draw_position_bar();
        kit::window_print(ui::info_engine, ui::info_value_col, kit::palette::info_value,
                          first_engine_name);
    }
}

// The date, time and label count are not written here: the first idle pass finds its display state
// not yet written and fills them in.
void show_first_info_values() {
    program_state& st = state();
    // "NONE" is padded with 26 spaces to the 30 cells of the name field.
    std::string no_database_name = "NONE";
    no_database_name.resize(database_name_width, ' ');
    ui::show_info_value(ui::info_database, no_database_name.c_str());
    ui::show_info_count(ui::info_marked_count, st.database.marked_count);
    ui::show_info_value(ui::info_serial, st.serial.serial_display_text);
}

}  // namespace

void build_main_screen() {
    program_state& st = state();
    start_kit();
    // Has to be set before show_first_info_values prints it.
    std::snprintf(st.serial.serial_display_text, sizeof st.serial.serial_display_text, "%s", "No ");
    define_help();
    // Fills every cell of the screen, so it must come before the status line and the windows,
    // which it would otherwise wipe out.
    kit::screen_fill(
        {.top = 0, .left = 0, .bottom = kit::screen_rows - 1, .right = kit::screen_cols - 1},
        background_char, kit::palette::backdrop);
    ui::status_line();
    for (const window_spec& spec : permanent_windows)
        open_permanent_window(spec);
    show_first_info_values();
    macros::fill_macro_window();
}

}  // namespace shell
