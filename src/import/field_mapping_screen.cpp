// The field mapping screen: the lines of the file's first record, a bar over them, and for each
// of the ten label fields in turn the lines the user marks as feeding it.
#include <string>

#include "import/backdrop.h"
#include "import/import_run.h"
#include "import/record_lines_window.h"
#include "kit/console.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/help_categories.h"
#include "ui/messages.h"

namespace import {

namespace {

constexpr char mark_char = '#';

const key_line mapping_keys = {
    " F1-Help   N-Next label line   P-Prev label line   F-Finish   ESC-Escape",
    {{{1, "F1"}, {11, "N"}, {31, "P"}, {51, "F"}, {62, "ESC"}}}};

// The bar's keys, written over the bottom border of the lines window.
constexpr int bar_keys_col = 3;
constexpr char bar_keys_text[] = "\x19-Bar down \x18-Bar up Enter-Mark/Unmark line";
constexpr key_name bar_key_names[] = {{3, "\x19"}, {14, "\x18"}, {23, "Enter"}};

struct mapping_screen {
    const import_run& run;
    int record_length;
    kit::window_handle lines;
    kit::window_handle instruction;
    int field = 0;  // from 0
    int bar = 1;    // the record line under the bar, from 1
};

char upper_case(char ch) {
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}

// The names of the bar's keys stand out; the rest keeps the border's attribute.
void show_bar_keys(int border_row) {
    kit::set_screen_cursor(border_row, bar_keys_col);
    kit::dos_puts(bar_keys_text);
    for (const key_name& name : bar_key_names) {
        kit::set_screen_cursor(border_row, name.col);
        kit::paint_cells(kit::palette::pop_up_accent,
                         int(std::char_traits<char>::length(name.text)));
    }
}

// The field's name in the instruction window, and the record's lines with the field's marks.
void show_field(const mapping_screen& screen) {
    kit::window_cursor(0, 0);
    kit::window_attr(kit::palette::pop_up);
    kit::window_printf(" Which lines make up the\n");
    kit::window_attr(kit::palette::pop_up_accent);
    kit::window_printf(" %s ", core::mapped_fields[screen.field].name);
    kit::window_attr(kit::palette::pop_up);
    // The trailing blanks cover the end of a longer name shown before.
    kit::window_printf(" of the    \n the label.");

    kit::activate_window(screen.lines);
    kit::window_clear(kit::palette::pop_up);
    for (int line = 1; line <= screen.record_length; ++line) {
        const char lead = screen.run.map[screen.field][line - 1] ? mark_char : ' ';
        show_record_line(line, lead, screen.run.record_lines[line - 1]);
    }
    paint_line_row(screen.bar, kit::palette::import_highlight);
    kit::activate_window(screen.instruction);
}

void move_bar(mapping_screen& screen, int step) {
    const int to = screen.bar + step;
    if (to < 1 || to > screen.record_length) {
        kit::beep();
        return;
    }
    paint_line_row(screen.bar, kit::palette::pop_up);
    screen.bar = to;
    paint_line_row(screen.bar, kit::palette::import_highlight);
}

void move_field(mapping_screen& screen, int step) {
    const int to = screen.field + step;
    if (to < 0 || to >= core::mapped_field_count) {
        kit::beep();
        return;
    }
    screen.field = to;
    show_field(screen);
}

void toggle_mark(mapping_screen& screen, core::field_map& map) {
    bool& marked = map[screen.field][screen.bar - 1];
    marked = !marked;
    const char text[] = {marked ? mark_char : ' ', '\0'};
    kit::window_print_to(screen.lines, screen.bar - 1, 0, kit::palette::import_highlight, text);
}

// Reads keys until F (1) or Esc (0).
int read_mapping_keys(mapping_screen& screen, core::field_map& map) {
    for (;;) {
        const kit::key_code key = kit::get_key();
        const char ch = upper_case(char(kit::key_char(key)));
        if (ch == 'F') return 1;
        if (ch == escape_char || key == 0) return 0;
        if (is_arrow(key, kit::keys::up)) {
            move_bar(screen, -1);
        } else if (is_arrow(key, kit::keys::down)) {
            move_bar(screen, +1);
        } else if (ch == enter_char) {
            toggle_mark(screen, map);
        } else if (ch == 'N') {
            move_field(screen, +1);
        } else if (ch == 'P') {
            move_field(screen, -1);
        }
    }
}

}  // namespace

int map_fields(import_run& run, int record_length) {
    kit::help_push(ui::help_categories::import_field_mapping);
    show_key_line(run.backdrop, mapping_keys);
    // One row per line of a record and one spare.
    const int bottom = lines_window_top + record_length + 2;
    const kit::window_handle lines = open_lines_window(bottom);
    show_bar_keys(bottom);
    ui::add_shadow();
    kit::window_title(run.import_file->c_str(), kit::title_centre, kit::palette::pop_up);
    const kit::window_handle instruction = kit::open_window({.top = 3,
                                                             .left = 50,
                                                             .bottom = 7,
                                                             .right = 77,
                                                             .border = kit::border_single,
                                                             .border_attr = kit::palette::pop_up,
                                                             .text_attr = kit::palette::pop_up});
    ui::add_shadow();
    mapping_screen screen{run, record_length, lines, instruction};
    show_field(screen);
    const int finished = read_mapping_keys(screen, run.map);
    close_window_of(instruction);
    close_window_of(lines);
    kit::help_pop();
    return finished;
}

}  // namespace import
