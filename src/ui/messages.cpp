/*
 * Puts refusals on the screen: refused hands its message to refuse, which clears waiting keys
 * before the error box unless the macro is to go on.
 */
#include "ui/messages.h"

#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/program_hooks.h"

namespace ui {

namespace {}  // namespace

void add_shadow() {
    kit::window_shadow(kit::palette::shadow);
}

void flush_keyboard() {
    kit::keyboard_discard();
    installed_program_hooks().stop_macro_playback();
}

void refuse(const char* message, playing_macro macro) {
    if (macro == playing_macro::stopped) flush_keyboard();
    kit::error_box(message);
}

bool refused(const char* message) {
    // On null, neither waiting keys nor a playing macro are touched.
    if (message) refuse(message);
    return message != nullptr;
}

}  // namespace ui
