/*
 * Reads the Shift keys and sounds the speaker of a Linux console through ioctl calls on a file
 * descriptor. A console_speaker probes its descriptor once, when constructed, and keeps it only if
 * the probe succeeds; otherwise fd_ stays -1 and tones do nothing. A kept descriptor is also
 * registered with terminal_restore until the destructor has stopped the tone.
 */
#include "platform/linux_console.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <sys/ioctl.h>

#include <chrono>
#include <thread>

#include "platform/input.h"
#include "platform/terminal_restore.h"

namespace platform {

namespace {

// The PC's timer chip runs at this rate; the speaker divides it down to the tone.
constexpr int speaker_clock_hz = 1193180;

bool read_shift_state(int fd, int& state) {
    // The request code goes in, and the answer comes back, in this same byte.
    char request = TIOCL_GETSHIFTSTATE;
    if (ioctl(fd, TIOCLINUX, &request) != 0) return false;
    state = static_cast<unsigned char>(request);
    return true;
}

}  // namespace

bool console_reports_shift_keys(int fd) {
    int state = 0;
    return read_shift_state(fd, state);
}

int console_shift_keys(int fd) {
    int state = 0;
    if (!read_shift_state(fd, state)) return 0;
    int bits = 0;
    if (state & ((1 << KG_SHIFTL) | (1 << KG_SHIFT))) bits |= left_shift_bit;
    if (state & (1 << KG_SHIFTR)) bits |= right_shift_bit;
    return bits;
}

bool console_speaker_usable(int fd) {
    // The probe asks for silence, so it makes no sound but ends a tone already playing.
    return ioctl(fd, KIOCSOUND, 0) == 0;
}

void console_tone(int fd, int frequency_hz) {
    // KIOCSOUND takes a divisor: 1000 Hz gives 1193180 / 1000 = 1193.
    unsigned long divisor = frequency_hz > 0 ? speaker_clock_hz / frequency_hz : 0;
    ioctl(fd, KIOCSOUND, divisor);
}

console_speaker::console_speaker(int console_fd) {
    if (console_fd >= 0 && console_speaker_usable(console_fd)) {
        fd_ = console_fd;
        terminal_restore::set_speaker(fd_);  // a tone must not outlast the program
    }
}

console_speaker::~console_speaker() {
    tone_off();
    if (fd_ >= 0) terminal_restore::set_speaker(-1);
}

void console_speaker::tone_on(int frequency_hz) {
    if (fd_ >= 0) console_tone(fd_, frequency_hz);
}

void console_speaker::tone_off() {
    if (fd_ >= 0) console_tone(fd_, 0);
}

void console_speaker::wait_ms(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
