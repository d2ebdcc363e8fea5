/*
 * Empties both sources of unread keys, keyboard buffer and macro playback, before an error box can
 * take one.
 */
#include "ui/flush_keyboard.h"

#include "kit/dialogs.h"
#include "kit/keys.h"
#include "ui/program_hooks.h"

namespace ui {

void flush_keyboard() {
    kit::keyboard_discard();
    installed_program_hooks().stop_macro_playback();
}

}  // namespace ui

namespace ui {

void refuse(const char* message) {
    flush_keyboard();
    kit::error_box(message);
}

}  // namespace ui
