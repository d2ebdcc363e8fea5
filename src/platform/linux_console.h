#pragma once
// What the Linux virtual console offers beyond a plain terminal: the state of the Shift keys
// and the PC speaker. Every function fails harmlessly on any other terminal.
#include "platform/services.h"

namespace platform {

// Whether the file descriptor is a Linux virtual console that reports its Shift keys.
bool console_reports_shift_keys(int fd);
// The left and right Shift keys held on the console (left_shift_bit | right_shift_bit). The
// console tells the two apart only when its keymap gives them the shiftl and shiftr
// modifiers; with the usual keymap either Shift counts as the left one.
int console_shift_keys(int fd);

// Whether the console's speaker may be used through the file descriptor.
bool console_speaker_usable(int fd);
// Starts a tone of the frequency (0 stops it). Safe inside a signal handler.
void console_tone(int fd, int frequency_hz);

// Tones through the Linux console's speaker where the program may use it, otherwise
// silence; waits always take their time.
class console_speaker : public speaker {
  public:
    // `console_fd`: the terminal the program runs on (-1: none, silent).
    explicit console_speaker(int console_fd);
    ~console_speaker() override;
    void tone_on(int frequency_hz) override;
    void tone_off() override;
    void wait_ms(int ms) override;

  private:
    int fd_ = -1;  // -1 when the speaker cannot be used
};

}  // namespace platform
