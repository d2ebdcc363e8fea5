/*
 * Puts a form over the label window's cells: the lines, keys and copies of a record are registered
 * as fields over their own buffers, and a single read then runs the form.
 */
#include "database/label_dialogs.h"

#include <string>

#include "database/label_window.h"
#include "kit/form.h"
#include "kit/palette.h"
#include "kit/window.h"

namespace database {

namespace {

// Key index 2 sits at row 2, column 7, right under index 0 at row 1, so it is entered before index
// 1 in the right-hand column.
constexpr int form_key_order[] = {0, 2, 1, 3};  // down the first column, then the second

}  // namespace

bool run_label_form(core::label_record& label, int mode, int copies_mode) {
    // One character short of each buffer, leaving room for the closing null; both strings stay
    // alive until form_read returns.
    const std::string line_picture(core::line_width - 1, '*');
    const std::string key_picture(core::key_width - 1, '*');
    kit::form_begin(kit::palette::form, kit::palette::editing);
    for (int line = 0; line < core::line_count; ++line) {
        kit::form_field({.row = first_line_row + line,
                         .col = line_col,
                         .buffer = label.lines[line],
                         .picture = line_picture.c_str(),
                         .mode = mode});
    }
    for (int key : form_key_order) {
        kit::form_field({.row = key_places[key].row,
                         .col = key_places[key].col,
                         .buffer = label.keys[key],
                         .picture = key_picture.c_str(),
                         .mode = mode});
    }
    kit::form_field({.row = copies_field_place.row,
                     .col = copies_field_place.col,
                     .buffer = label.copies,
                     .picture = "##",
                     .mode = copies_mode});
    return kit::form_read() == 0;
}

}  // namespace database
