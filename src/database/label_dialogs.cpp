#include "database/label_dialogs.h"

#include <string>

#include "database/label_window.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "ui/add_shadow.h"

namespace database {

namespace {

constexpr kit::attribute field_attr = 0x1F;
constexpr kit::attribute edit_attr = 0x03;
constexpr kit::attribute question_frame_attr = 0x70;
constexpr kit::attribute question_text_attr = 0x78;
constexpr kit::attribute question_prompt_attr = 0x74;
constexpr int form_key_order[] = {0, 2, 1, 3};  // down the first column, then the second

}  // namespace

bool run_label_form(label_record& label, int mode, int copies_mode) {
    const std::string line_picture(line_width - 1, '*');
    const std::string key_picture(key_width - 1, '*');
    kit::form_begin(field_attr, edit_attr);
    for (int line = 0; line < line_count; ++line) {
        kit::form_field(first_line_row + line, line_col, label.lines[line], line_picture.c_str(),
                        mode);
    }
    for (int key : form_key_order) {
        kit::form_field(key_places[key].row, key_places[key].col, label.keys[key],
                        key_picture.c_str(), mode);
    }
    kit::form_field(copies_field_place.row, copies_field_place.col, label.copies, "##",
                    copies_mode);
    return kit::form_read() == 0;
}

bool ask_label_question(const label_question& question) {
    kit::open_window(question.top, question.left, question.bottom, question.right,
                     kit::border_double, question_frame_attr, question_frame_attr);
    ui::add_shadow();
    kit::window_print(1, 1, question_text_attr, question.first_line);
    kit::window_print(2, 1, question_text_attr, question.second_line);
    kit::window_print(3, 1, question_prompt_attr, question.prompt);
    kit::window_cursor(4, 11);
    return kit::wait_key_from("YyNn", 'Y') == 'Y';
}

}  // namespace database
