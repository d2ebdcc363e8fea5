/*
 * Describes the whole menu system as tables and hands it to the kit. One function per menu, or one
 * shared by the style submenus, returns the menu's place, rows and submenu ids, and main_menu_tree
 * collects the results in the order of their ids. build then starts at the bar and defines each
 * submenu right after the item that opens it. Row actions are plain functions or small closures
 * that carry a fixed argument, and a few row texts are read from the program state while the
 * tables are made. The tables are made again on each call of build_menu.
 */
#include "shell/menu_tree.h"

#include "core/line_styles.h"
#include "database/database_commands.h"
#include "database/label_commands.h"
#include "database/label_window.h"
#include "database/loaded_database.h"
#include "import/import_commands.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/palette.h"
#include "macros/macro_playback.h"
#include "macros/macro_recording.h"
#include "macros/playback_speed.h"
#include "printing/line_styles.h"
#include "printing/print_commands.h"
#include "printing/print_engines.h"
#include "printing/printer_setup.h"
#include "search/search_commands.h"
#include "serial/serial_commands.h"
#include "shell/credits.h"
#include "shell/mouse_commands.h"
#include "shell/program_state.h"
#include "shell/quit_program.h"
#include "shell/window_moving.h"

namespace shell {

namespace {

namespace keys = kit::keys;
// The first two names go into a row's flags; the other three are joined with | to make a menu's
// type.
constexpr int has_pull_down = kit::item_has_pull_down;
constexpr int close_after = kit::item_close_after_select;
constexpr int pull_down = kit::menu_pull_down;
constexpr int vertical = kit::menu_vertical;
constexpr int remember = kit::menu_remember;

// The bar hooks: the info window comes to the top, then the window the menu works on.
void raise_info_window() {
    kit::activate_window(state().main_screen.info_window);
}
// At their starting places the two windows share screen row 11, columns 39 to 52, so the order of
// the calls decides which one shows there.
void raise_info_and_label_windows() {
    raise_info_window();
    kit::activate_window(state().main_screen.label_window);
}
// At their starting places these two overlap in screen rows 2 to 9, columns 39 to 54; activating
// the search window last keeps its right end visible.
void raise_info_and_search_windows() {
    raise_info_window();
    kit::activate_window(state().main_screen.search_window);
}
// Here the shared part at the start is screen row 11, columns 56 to 76.
void raise_info_and_macro_windows() {
    raise_info_window();
    kit::activate_window(state().main_screen.macro_window);
}

// Position and letter are captured by value, so the action keeps its own copies and can run long
// after this call has returned.
kit::action style_letter(int position, char letter) {
    return [position, letter] { printing::set_style_letter(position, letter); };
}

// Making the action chooses nothing yet; choose_engine runs when the item is selected.
kit::action engine(int chosen) {
    return [chosen] { printing::choose_engine(chosen); };
}

// The before and after hook of the Style settings items: which line the style items change.
kit::action target_line(int line) {
    // Building the tables leaves style_target alone; it changes when the kit runs the hook. The
    // rows of the style submenus carry no line number, so without this hook they would work on
    // whichever line was set before.
    return [line] { state().printing.style_target = line; };
}

// The serial number form keeps the mask's line within the label depth of the settings.
void define_serial() {
    // The depth is read at the moment of selection, so a value changed after the menu was built
    // still counts.
    serial::define_serial(state().printing.printer_settings.label_depth);
}

// The command of a "move ... window" item.
kit::action moving(ui::permanent_window which) {
    // The window id is captured by value, which lets one command serve all four items.
    return [which] { move_window(which); };
}

// clang-format off
menu_spec bar_menu() {
    // The bar lies on screen row 0 without a border, so its items share row 0 and differ by
    // column. Six of them open a pull-down and have no action of their own; Quit has no submenu
    // and runs quit_program directly. Each item raises the info window through its before hook,
    // some with a second window on top. The value after the empty open function is the colour for
    // items that cannot be selected.
    return {menu_id::bar, 0, 0, 0, 79, kit::menu_horizontal, 0, {
      // row col text         hot  tag hot_key help select        flags          submenu             before
        {0,  2,  "Files",     'F', 1,  0,      1,   {},           has_pull_down, menu_id::files,     raise_info_window},
        {0,  11, "Labels",    'L', 2,  0,      8,   {},           has_pull_down, menu_id::labels,    raise_info_and_label_windows},
        {0,  22, "Printing",  'P', 3,  0,      18,  {},           has_pull_down, menu_id::printing,  raise_info_window},
        {0,  35, "Searching", 'S', 4,  0,      51,  {},           has_pull_down, menu_id::searching, raise_info_and_search_windows},
        {0,  49, "Macros",    'M', 3,  0,      63,  {},           has_pull_down, menu_id::macros,    raise_info_and_macro_windows},
        {0,  61, "Others",    'O', 4,  0,      63,  {},           has_pull_down, menu_id::others,    raise_info_window},
        {0,  73, "Quit",      'Q', 4,  0,      90,  quit_program, close_after,   menu_id::none,      raise_info_window},
    }, kit::border_none, {}, kit::palette::menu_hidden};
}

// Top and bottom count the borders: screen rows 1 to 8 leave inner rows 0 to 5, just enough for
// the six items. The other bordered menus here are sized the same way, so a row added to one of
// them needs its bottom raised by one as well.
menu_spec files_menu() {
    return {menu_id::files, 1, 1, 8, 27, pull_down | remember, 25, {
      // row col text                        hot  tag hot_key       help select
        {0,  0,  "Load database  (Cntrl L)", 'L', 10, keys::ctrl_l, 2,   database::load_database},
        {1,  0,  "Erase database",           'E', 11, 0,            3,   database::erase_database},
        {2,  0,  "Rename database",          'R', 12, 0,            4,   database::rename_database},
        {3,  0,  "Directory",                'D', 13, 0,            5,   database::show_directory},
        {4,  0,  "Import data",              'I', 15, 0,            6,   import::import_labels},
        {5,  0,  "Quit menu",                'Q', 14, 0,            7,   {}},
    }};
}

// The key named in an item's text is only a caption; the hot_key column is what the kit is given.
// Both have to be changed together, as in "Add label", whose F2 appears in each.
menu_spec labels_menu() {
    return {menu_id::labels, 1, 10, 11, 36, pull_down | remember, 24, {
      // row col text                        hot  tag hot_key                help select
        {0,  0,  "Add label          (F2)",  'A', 20, keys::function_key(2), 9,   database::add_label},
        {1,  0,  "Delete label  (Cntrl D)",  'D', 21, keys::ctrl_d,          10,  database::delete_label},
        {2,  0,  "Edit label         (F5)",  'E', 22, keys::function_key(5), 11,  database::edit_label},
        {3,  0,  "Type 'n print      (F6)",  'T', 23, keys::function_key(6), 12,  printing::type_and_print},
        {4,  0,  "step Forward       (F4) ", 'F', 24, keys::function_key(4), 13,  database::step_forward},
        {5,  0,  "step Back          (F3)",  'B', 25, keys::function_key(3), 14,  database::step_back},
        {6,  0,  "Mark/unmark label  (F7)",  'M', 26, keys::function_key(7), 15,  database::toggle_mark},
        {7,  0,  "Jump to label (Cntrl J) ", 'J', 28, keys::ctrl_j,          16,  database::jump_to_label},
        {8,  0,  "Quit menu",                'Q', 29, 0,                     7,   {}},
    }};
}

// Bar width 75: the kit limits it to the 24 inner columns.
menu_spec printing_menu() {
    // Style settings and print Engine open submenus and have no select action. Style settings also
    // has a hook on each side: show_line_styles before it and leave_style_settings after it.
    return {menu_id::printing, 1, 21, 11, 46, pull_down | remember, 75, {
      // row col text                     hot  tag hot_key                help select                                 flags submenu                  before                                   after
        {0,  0,  "Print all",             'P', 70, 0,                     19,  printing::print_all},
        {1,  0,  "print Marked",          'M', 71, 0,                     20,  printing::print_marked},
        {2,  0,  "print Current    (F8)", 'C', 72, keys::function_key(8), 21,  printing::print_current},
        {3,  0,  "Style settings",        'S', 73, 0,                     22,  {},                                    0,    menu_id::style_settings, printing::show_line_styles,     printing::leave_style_settings},
        {4,  0,  "print Engine",          'E', 75, 0,                     23,  {},                                    0,    menu_id::print_engine},
        {5,  0,  "printer setUp",         'U', 76, 0,                     24,  printing::printer_setup},
        {6,  0,  "pAge settings",         'A', 77, 0,                     25,  printing::page_settings},
        {7,  0,  "send Form feed",        'F', 78, 0,                     26,  printing::send_form_feed},
        {8,  0,  "Quit menu",             'Q', 74, 0,                     7,   {}},
    }};
}

// The open function is show_line_styles (which gives the window the standard shadow as well).
menu_spec style_settings_menu() {
    // A "change" row runs no command itself: its hooks set style_target, and its submenu then
    // works on that line. "change All" passes printing::all_lines in place of a line number from 1
    // to 6. The last row calls database::show_label and carries the flag that closes the menu.
    return {menu_id::style_settings, 5, 30, 14, 46, pull_down | vertical | remember, 14, {
      // row col text             hot  tag  hot_key help select                             flags        submenu                before           after
        {0,  0,  "change line 1", '1', 100, 0,      28,  {},                                0,           menu_id::style_line_1, target_line(1),  target_line(1)},
        {1,  0,  "change line 2", '2', 101, 0,      29,  {},                                0,           menu_id::style_line_2, target_line(2),  target_line(2)},
        {2,  0,  "change line 3", '3', 102, 0,      30,  {},                                0,           menu_id::style_line_3, target_line(3),  target_line(3)},
        {3,  0,  "change line 4", '4', 103, 0,      31,  {},                                0,           menu_id::style_line_4, target_line(4),  target_line(4)},
        {4,  0,  "change line 5", '5', 104, 0,      32,  {},                                0,           menu_id::style_line_5, target_line(5),  target_line(5)},
        {5,  0,  "change line 6", '6', 105, 0,      33,  {},                                0,           menu_id::style_line_6, target_line(6),  target_line(6)},
        {6,  0,  "change All",    'A', 105, 0,      34,  {},                                0,           menu_id::style_all,    target_line(printing::all_lines), target_line(printing::all_lines)},
        {7,  0,  "Quit menu",     'Q', 107, 0,      7,   database::show_label,             close_after},
    }, kit::border_single, printing::show_line_styles};
}

// The seven style submenus differ only in their tag base (400 for line 1 ... 900 for line 6,
// 1000 for all lines). Every style operation comes from the line styles and works on the
// line(s) that style_target names.
struct style_row {
    const char* text;
    char hot;
    int tag_offset;
    kit::help_category help;
    // Empty in the "Quit menu" row, which relies on its flag alone.
    kit::action operation;
    int flags = 0;
};

menu_spec style_menu(menu_id id, kit::menu_tag tag_base) {
    // Rows that exclude each other pass the same position with different letters: Bold face gives
    // B and Normal face gives O, both for weight_position. The three justifications share one
    // position in the same way, while User Defined is a toggle with its own function.
    const style_row rows[] = {
        {"A.......Bold face", 'A', 0, 35, style_letter(core::weight_position, 'B')},
        {"B.....Normal face", 'B', 1, 36, style_letter(core::weight_position, 'O')},
        {"C....Left Justify", 'C', 2, 37, style_letter(core::justification_position, 'L')},
        {"D...Right justify", 'D', 3, 38, style_letter(core::justification_position, 'I')},
        {"E..Centre justify", 'E', 4, 39, style_letter(core::justification_position, 'C')},
        {"F....Double width", 'F', 5, 40, style_letter(core::width_position, 'D')},
        {"G....Single width", 'G', 6, 41, style_letter(core::width_position, 'N')},
        {"H....User Defined", 'H', 7, 42, printing::toggle_user_defined},
        {"I.............NLQ", 'I', 8, 43, style_letter(core::quality_position, 'Q')},
        {"J...........Draft", 'J', 9, 44, style_letter(core::quality_position, 'R')},
        {"K.........Italics", 'K', 10, 45, style_letter(core::slant_position, 'T')},
        {"L.....Non-italics", 'L', 11, 46, style_letter(core::slant_position, '*')},
        {"Quit menu",         'Q', 12, 7, {}, close_after},
    };
    // Starts with an empty row list for the loop to fill. Screen rows 3 to 17 leave 13 inner rows,
    // one for each entry of the table above.
    menu_spec menu{id, 3, 40, 17, 60, vertical | remember, 18, {}};
    int row = 0;
    for (const style_row& style : rows) {
        // The row number counts up from 0, so the order of the table is the order on the screen.
        // The 0 after the tag means that the item has no hot key.
        menu.rows.push_back({row++, 0, style.text, style.hot, tag_base + style.tag_offset, 0,
                             style.help, style.operation, style.flags});
    }
    return menu;
}

// Bar width 24: the kit limits it to the 22 inner columns.
menu_spec print_engine_menu() {
    // The text of the speed row is read from the program state each time the tables are made, so
    // the menu built before the next run has the text current by then. Of these rows only "Quit
    // menu" carries the closing flag.
    return {menu_id::print_engine, 7, 30, 13, 53, vertical | remember, 24, {
      // row col text                         hot  tag  hot_key help select                                                flags
        {0,  0,  "Normal mode",               'N', 190, 0,      47,  engine(printing::engine_normal)},
        {1,  0,  "Background mode",           'B', 191, 0,      48,  engine(printing::engine_background)},
        {2,  0,  "Memory resident mode",      'M', 192, 0,      49,  engine(printing::engine_memory_resident)},
        {3,  0,  state().printing.speed_text, 'S', 193, 0,      50,  printing::choose_speed},
        {4,  0,  "Quit menu",                 'Q', 194, 0,      7,   {},                                                   close_after},
    }};
}

// The third row takes its text from the state, as the search type can be switched by that very
// item. "Unmark all" is a database command, unlike the other commands in this menu, which come
// from the search code.
menu_spec searching_menu() {
    return {menu_id::searching, 1, 34, 11, 59, pull_down | remember, 23, {
      // row col text                             hot  tag hot_key                 help select
        {0,  0,  "Add search info",               'A', 30, 0,                      52,  search::add_search_info},
        {1,  0,  "Edit search info",              'E', 31, 0,                      53,  search::edit_search_info},
        {2,  0,  state().search.search_type_text, 'T', 32, 0,                      54,  search::toggle_search_type},
        {3,  0,  "Next matching     (F10)",       'N', 33, keys::function_key(10), 55,  search::next_matching},
        {4,  0,  "Previous matching  (F9)",       'P', 34, keys::function_key(9),  56,  search::previous_matching},
        {5,  0,  "Mark all matching",             'M', 36, 0,                      57,  search::mark_all_matching},
        {6,  0,  "mark all nOt matching",         'O', 37, 0,                      58,  search::mark_all_not_matching},
        {7,  0,  "Unmark all",                    'U', 38, 0,                      59,  database::unmark_all},
        {8,  0,  "Quit menu",                     'Q', 44, 0,                      7,   {}},
    }};
}

// The blanks at the end of the third text bring it to 24 characters, the length of the two texts
// above it and the width of the selection bar.
menu_spec macros_menu() {
    return {menu_id::macros, 1, 48, 6, 75, pull_down | remember, 24, {
      // row col text                        hot  tag hot_key       help select
        {0,  0,  "Playback macro (Cntrl M)", 'P', 50, keys::ctrl_m, 60,  macros::play_macro},
        {1,  0,  "Record macro   (Cntrl R)", 'R', 51, keys::ctrl_r, 61,  macros::record_macro},
        {2,  0,  "Adjust playback speed   ", 'A', 52, 0,            62,  macros::adjust_playback},
        {3,  0,  "Quit menu",                'Q', 54, 0,            7,   {}},
    }};
}

// The first three rows only lead to submenus, so their select column is empty; Credits runs its
// command straight from this menu.
menu_spec others_menu() {
    return {menu_id::others, 1, 50, 7, 75, pull_down | remember, 23, {
      // row col text              hot  tag hot_key help select                            flags submenu
        {0,  0,  "Serial numbers", 'S', 60, 0,      64,  {},                               0,    menu_id::serial_numbers},
        {1,  0,  "Move windows",   'M', 61, 0,      69,  {},                               0,    menu_id::move_windows},
        {2,  0,  "mOuse settings", 'O', 62, 0,      74,  {},                               0,    menu_id::mouse_settings},
        {3,  0,  "Credits",        'C', 63, 0,      78,  show_credits},
        {4,  0,  "Quit menu",      'Q', 64, 0,      7,   {}},
    }};
}

// The first text comes from the state, as its item is a toggle. The second row uses the local
// define_serial because an item's action takes no argument, while the serial command needs the
// label depth.
menu_spec serial_numbers_menu() {
    return {menu_id::serial_numbers, 3, 40, 9, 65, pull_down | vertical | remember, 23, {
      // row col text                              hot  tag hot_key help select
        {0,  0,  state().serial.serial_print_text, 'P', 80, 0,      65,  serial::toggle_print_serial},
        {1,  0,  "Define/Edit serial no",          'D', 81, 0,      66,  define_serial},
        {2,  0,  "Load serial number",             'L', 83, 0,      67,  serial::load_serial_definition},
        {3,  0,  "Save serial number",             'S', 84, 0,      68,  serial::save_serial_definition},
        {4,  0,  "Quit menu",                      'Q', 66, 0,      7,   {}},
    }};
}

// The rows differ only in the window id that their action passes to move_window, so a further
// window would need a row with its id and a larger bottom.
menu_spec move_windows_menu() {
    return {menu_id::move_windows, 3, 40, 9, 65, pull_down | vertical | remember, 23, {
      // row col text                  hot  tag  hot_key help select
        {0,  0,  "move Search window", 'S', 220, 0,      70,  moving(ui::search_win)},
        {1,  0,  "move Label window",  'L', 221, 0,      71,  moving(ui::label_win)},
        {2,  0,  "move Info window",   'I', 222, 0,      72,  moving(ui::info_win)},
        {3,  0,  "move Macro window",  'M', 223, 0,      73,  moving(ui::macro_win)},
        {4,  0,  "Quit menu",          'Q', 224, 0,      7,   {}},
    }};
}

// "Mouse sensitivity" has the hot character H, which its text does not contain: no letter
// is highlighted.
menu_spec mouse_settings_menu() {
    // The three settings run their commands directly, with no submenu or hook; screen rows 5 to 10
    // leave the four inner rows used here.
    return {menu_id::mouse_settings, 5, 40, 10, 66, pull_down | vertical | remember, 23, {
      // row col text                       hot  tag  hot_key help select
        {0,  0,  "Point and shoot support", 'P', 230, 0,      75,  use_point_and_shoot},
        {1,  0,  "Cursor key emulation",    'C', 231, 0,      76,  use_cursor_key_emulation},
        {2,  0,  "Mouse sensitivity",       'H', 232, 0,      77,  set_mouse_sensitivity},
        {3,  0,  "Quit menu",               'Q', 234, 0,      7,   {}},
    }};
}

// clang-format on

void build(const menu_tree& tree, menu_id id) {
    // The id serves as the index and the id stored in the menu is not compared with it, so a menu
    // standing at the wrong index would be built in place of another without notice.
    const menu_spec& menu = tree[int(id)];
    kit::menu_begin({.top = menu.top,
                     .left = menu.left,
                     .bottom = menu.bottom,
                     .right = menu.right,
                     .border = menu.border,
                     .border_attr = kit::palette::menu,
                     .text_attr = kit::palette::menu},
                    menu.open);
    // Items are defined in table order, and each one is finished, hooks and submenu included,
    // before the next begins.
    for (const menu_row& row : menu.rows) {
        kit::menu_item({.row = row.row,
                        .col = row.col,
                        .text = row.text,
                        .hot_char = row.hot,
                        .tag = row.tag,
                        .flags = row.flags,
                        .select = row.select,
                        .hot_key = row.hot_key,
                        .help = row.help});
        // The hook call names no item, so it has to follow its own item directly, before a submenu
        // defines further items.
        if (row.before || row.after) kit::menu_item_hooks(row.before, row.after);
        // The submenu is defined in full, from menu_begin to menu_end, while the parent is still
        // open. The print engine menu, for instance, is complete before the "printer setUp" row of
        // the printing menu is added. The deepest path has four levels: bar, printing, style
        // settings and one style menu. A submenu id that led back to a menu further up would make
        // this recursion endless.
        if (row.submenu != menu_id::none) build(tree, row.submenu);
    }
    // The selection starts on the first row, so a menu needs at least one row: front() on an empty
    // list is undefined.
    kit::menu_end({.initial = menu.rows.front().tag,
                   .type = menu.type,
                   .bar_width = menu.bar_width,
                   .text_attr = kit::palette::menu,
                   .hot_attr = kit::palette::menu_hot_char,
                   .not_selectable_attr = menu.not_selectable_attr,
                   .bar_attr = kit::palette::selection_bar});
}

}  // namespace

// The order of the entries is part of the data: build looks a menu up by the number of its
// menu_id, so a new menu has to go in at the place that its id has in the enumeration. Each call
// makes the tables afresh and reads the changeable texts from the state at that moment.
menu_tree main_menu_tree() {
    return {
        bar_menu(),
        files_menu(),
        labels_menu(),
        printing_menu(),
        style_settings_menu(),
        style_menu(menu_id::style_line_1, 400),
        style_menu(menu_id::style_line_2, 500),
        style_menu(menu_id::style_line_3, 600),
        style_menu(menu_id::style_line_4, 700),
        style_menu(menu_id::style_line_5, 800),
        style_menu(menu_id::style_line_6, 900),
        style_menu(menu_id::style_all, 1000),
        print_engine_menu(),
        searching_menu(),
        macros_menu(),
        others_menu(),
        serial_numbers_menu(),
        move_windows_menu(),
        mouse_settings_menu(),
    };
}

// Only menus that can be reached from the bar through submenu ids are defined; an entry that no
// row refers to would stay unused.
void build_menu_tree(const menu_tree& tree) {
    build(tree, menu_id::bar);
}

// The tree is a temporary that lasts until build_menu_tree has returned, so it exists for the
// whole of the recursive build and no longer.
void build_menu() {
    build_menu_tree(main_menu_tree());
}

}  // namespace shell
