/*
 * Edits the playback parameters held in the macro state through a form. The numbers are printed
 * into local text buffers, the form works on those, and only an accepted form is parsed back into
 * the state.
 */
#include "macros/playback_speed.h"

#include <cstdio>

#include "kit/form.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "macros/macro_state.h"
#include "ui/dialog.h"

namespace macros {

namespace {

// The labels start at column 1 and are 31 characters long, so the fields begin right after their
// colons.
constexpr int field_col = 32;

const ui::dialog parameters_window = {
    .top = 8,
    .left = 20,
    .bottom = 17,
    .right = 60,
    .border = kit::border_single,
    .attr = kit::palette::pop_up_quiet,
    .texts = {{1, 1, kit::palette::pop_up_quiet, "          Playback parameters"},
              {2, 1, kit::palette::pop_up_quiet, "          -------------------"},
              {4, 1, kit::palette::pop_up_quiet, "  Beep duration (Milliseconds):"},
              {5, 1, kit::palette::pop_up_quiet, "  Beep frequency       (hertz):"},
              {6, 1, kit::palette::pop_up_quiet, "  Pause         (Milliseconds):"}}};

// One field of the form: its row, picture and the parameter it edits.
struct parameter_field {
    // Must match the row of the field's label in parameters_window.
    int row;
    const char* picture;
    std::uint16_t macro_state::*value;
};
constexpr parameter_field parameter_fields[] = {
    {4, "%%%%%", &macro_state::beep_duration},
    {5, "%%%%", &macro_state::beep_frequency},
    {6, "%%%%%", &macro_state::key_pause},
};
constexpr int field_count = int(std::size(parameter_fields));

}  // namespace

// Empty or all-blank text makes `at` npos, which skips the loop and gives 0. Masking at each step
// keeps the product within 32 bits however many digits follow: "70000" reaches 7000, then 70000,
// which wraps to 4464.
std::uint16_t field_number(std::string_view text) {
    std::size_t at = text.find_first_not_of(' ');
    std::uint32_t number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        number = (number * 10 + std::uint32_t(text[at] - '0')) & 0xFFFF;
    return std::uint16_t(number);
}

void adjust_playback() {
    macro_state& st = state();
    // Eight bytes hold the longest value, 65535, and its NUL.
    char texts[field_count][8] = {};
    for (int i = 0; i < field_count; ++i)
        std::snprintf(texts[i], sizeof texts[i], "%u", unsigned(st.*parameter_fields[i].value));
    ui::dialog_window window = ui::open_dialog(parameters_window);
    kit::form_begin(kit::palette::pop_up, kit::palette::editing);
    for (int i = 0; i < field_count; ++i) {
        kit::form_field({.row = parameter_fields[i].row,
                         .col = field_col,
                         .buffer = texts[i],
                         .picture = parameter_fields[i].picture,
                         .mode = kit::field_keep});
    }
    // Any result but 0 drops the edits, which so far exist only in `texts`.
    const bool accepted = kit::form_read() == 0;
    window.close();
    if (!accepted) return;
    for (int i = 0; i < field_count; ++i)
        st.*parameter_fields[i].value = field_number(texts[i]);
}

}  // namespace macros
