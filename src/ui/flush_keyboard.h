#pragma once

namespace ui {

// Discards every key waiting in the keyboard buffer and stops a macro being played back, so
// that typed-ahead or played-back keys do not answer the message that follows.
void flush_keyboard();
// The refusal of a command that cannot go on: flush_keyboard, so that no waiting or played
// key answers it, then the message in an error box.
void refuse(const char* message);

}  // namespace ui
