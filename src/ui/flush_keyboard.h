#pragma once

namespace ui {

// Discards every key waiting in the keyboard buffer and stops a macro being played back, so
// that typed-ahead or played-back keys do not answer the message that follows.
void flush_keyboard();

}  // namespace ui
