/*
 * Switches the kit's mouse emulation between two modes and edits the two sensitivity ratios. The
 * ratios go from the shared program state into text buffers and through a form. They come back as
 * numbers only when form_read returns 0, and the kit then gets the same pair.
 */
#include "shell/mouse_commands.h"

#include <cstdio>
#include <cstdlib>

#include "kit/form.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "shell/program_state.h"
#include "ui/dialog.h"

namespace shell {

namespace {

constexpr int point_and_shoot_mode = 3;
constexpr int cursor_keys_mode = 1;
// Room for five characters and the NUL; snprintf would cut 123456 to 12345.
constexpr int value_buffer_size = 6;

const ui::dialog sensitivity_window = {
    .top = 5,
    .left = 50,
    .bottom = 8,
    .right = 76,
    .border = kit::border_single,
    .attr = kit::palette::pop_up,
    .texts = {{0, 1, kit::palette::pop_up, "Horz. sensitivity: "},
              {1, 1, kit::palette::pop_up, "Vert. sensitivity: "}}};

// Blank text gives 0 and a minus sign is dropped, so "-5" becomes 5.
int field_value(const char* text) {
    return std::abs(std::atoi(text));
}

}  // namespace

void use_point_and_shoot() {
    kit::mouse_key_emulation(point_and_shoot_mode);
}

void use_cursor_key_emulation() {
    kit::mouse_key_emulation(cursor_keys_mode);
}

void set_mouse_sensitivity() {
    mouse_ratio& speed = state().mouse.mouse_speed;
    char horizontal[value_buffer_size];
    char vertical[value_buffer_size];
    std::snprintf(horizontal, sizeof horizontal, "%d", speed.horizontal);
    std::snprintf(vertical, sizeof vertical, "%d", speed.vertical);
    const ui::dialog_window window = ui::open_dialog(sensitivity_window);
    kit::form_begin(kit::palette::pop_up, kit::palette::editing);
    kit::form_field(
        {.row = 0, .col = 20, .buffer = horizontal, .picture = "%%", .mode = kit::field_keep});
    kit::form_field(
        {.row = 1, .col = 20, .buffer = vertical, .picture = "%%", .mode = kit::field_keep});
    // Any other result leaves the stored ratios as they were and sends nothing to the kit.
    if (kit::form_read() == 0) {
        speed.horizontal = field_value(horizontal);
        speed.vertical = field_value(vertical);
        kit::mouse_sensitivity(speed.horizontal, speed.vertical);
    }
}

}  // namespace shell
