#include "database/label_dialogs.h"

#include <string>

#include "database/label_window.h"
#include "kit/form.h"
#include "kit/window.h"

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

const ui::dialog add_question = {.top = 10,
                                 .left = 10,
                                 .bottom = 16,
                                 .right = 35,
                                 .border = kit::border_double,
                                 .attr = question_frame_attr,
                                 .texts = {{1, 1, question_text_attr, "  Do you wish to add"},
                                           {2, 1, question_text_attr, "     this label?"},
                                           {3, 1, question_prompt_attr, "        (Y/N)"}},
                                 .cursor_row = 4,
                                 .cursor_col = 11,
                                 .answers = "YyNn",
                                 .enter_answer = 'Y'};

const ui::dialog edit_question = {.top = 10,
                                  .left = 10,
                                  .bottom = 16,
                                  .right = 35,
                                  .border = kit::border_double,
                                  .attr = question_frame_attr,
                                  .texts = {{1, 1, question_text_attr, " Do you wish to edit"},
                                            {2, 1, question_text_attr, "     this label?"},
                                            {3, 1, question_prompt_attr, "        (Y/N)"}},
                                  .cursor_row = 4,
                                  .cursor_col = 11,
                                  .answers = "YyNn",
                                  .enter_answer = 'Y'};

const ui::dialog delete_question = {.top = 13,
                                    .left = 20,
                                    .bottom = 19,
                                    .right = 45,
                                    .border = kit::border_double,
                                    .attr = question_frame_attr,
                                    .texts = {{1, 1, question_text_attr, "  Do you wish to zap"},
                                              {2, 1, question_text_attr, "     this label?"},
                                              {3, 1, question_prompt_attr, "        (Y/N)"}},
                                    .cursor_row = 4,
                                    .cursor_col = 11,
                                    .answers = "YyNn",
                                    .enter_answer = 'Y'};

}  // namespace database
