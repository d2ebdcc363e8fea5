// The record-length screen: the first 20 lines of the file, and a highlighted block from line 1
// that the user grows and shrinks to the number of lines of one record.
#include <optional>

#include "import/backdrop.h"
#include "import/import_messages.h"
#include "import/import_run.h"
#include "import/record_lines_window.h"
#include "import/text_file.h"
#include "kit/console.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/help_categories.h"
#include "ui/messages.h"

namespace import {

namespace {

constexpr int preview_bottom = 22;

const key_line record_length_keys = {
    " F1-Help     \x19 Move down   \x18 Move up   Enter-Select length   ESC-Escape",
    {{{1, "F1"}, {13, "\x19"}, {27, "\x18"}, {39, "Enter"}, {61, "ESC"}}}};

// Reads the preview: the first lines of the file, a lone line break past its end.
void read_preview(text_line_reader& lines, import_run& run) {
    for (std::string& line : run.record_lines) {
        line = lines.at_end() ? std::string(1, line_break) : lines.read_line();
    }
}

// Moves the end of the block with the arrows until Enter (the length) or Esc (0).
int choose_on_preview() {
    int length = 1;
    paint_line_row(length, kit::palette::import_highlight);
    for (;;) {
        const kit::key_code key = kit::get_key();
        const char ch = char(kit::key_char(key));
        if (is_arrow(key, kit::keys::down)) {
            if (length == core::max_record_length) {
                kit::beep();
            } else {
                paint_line_row(++length, kit::palette::import_highlight);
            }
        } else if (is_arrow(key, kit::keys::up)) {
            if (length == 1) {
                kit::beep();
            } else {
                paint_line_row(length--, kit::palette::pop_up);
            }
        } else if (ch == escape_char) {
            return 0;
        } else if (ch == enter_char) {
            return length;
        }
    }
}

}  // namespace

int choose_record_length(import_run& run) {
    std::optional<text_file> file = text_file::open(*run.import_file);
    if (!file) {
        ui::refuse(message::cannot_open_file);
        return 0;
    }
    kit::help_push(ui::help_categories::import_record_length);
    show_key_line(run.backdrop, record_length_keys);
    const kit::window_handle instruction = kit::open_window({.top = 3,
                                                             .left = 50,
                                                             .bottom = 6,
                                                             .right = 77,
                                                             .border = kit::border_single,
                                                             .border_attr = kit::palette::pop_up,
                                                             .text_attr = kit::palette::pop_up});
    ui::add_shadow();
    kit::window_printf(" Use \x19\x18 to select label \n record length.");
    const kit::window_handle lines = open_lines_window(preview_bottom);
    ui::add_shadow();
    kit::window_title(run.import_file->c_str(), kit::title_centre, kit::palette::pop_up);
    // A tab moves on by one cell, for this and every later list of lines.
    kit::set_tab_width(1);
    read_preview(file->lines(), run);
    for (int line = 1; line <= core::max_record_length; ++line) {
        show_record_line(line, ' ', run.record_lines[line - 1]);
    }
    const int length = choose_on_preview();
    file.reset();
    close_window_of(lines);
    close_window_of(instruction);
    kit::help_pop();
    return length;
}

}  // namespace import
