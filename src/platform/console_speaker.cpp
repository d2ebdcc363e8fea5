/*
 * Tones pass through only when the constructor has found the console usable and stored it in fd_,
 * which terminal_restore also knows until destruction.
 */
#include "platform/console_speaker.h"

#include <chrono>
#include <thread>

#include "platform/linux_console.h"
#include "platform/terminal_restore.h"

namespace platform {

console_speaker::console_speaker(int console_fd) {
    if (console_fd >= 0 && console_speaker_usable(console_fd)) {
        fd_ = console_fd;
        terminal_restore::set_speaker(fd_);  // a tone must not outlast the program
    }
}

console_speaker::~console_speaker() {
    // Silence comes before unregistering, so terminal_restore still knows the descriptor until the
    // tone is off.
    tone_off();
    if (fd_ >= 0) terminal_restore::set_speaker(-1);
}

void console_speaker::tone_on(int frequency_hz) {
    if (fd_ >= 0) console_tone(fd_, frequency_hz);
}

void console_speaker::tone_off() {
    // A frequency of 0 requests silence.
    if (fd_ >= 0) console_tone(fd_, 0);
}

void console_speaker::wait_ms(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
