#pragma once
// Tones through the Linux console's speaker where the program may use it, otherwise
// silence; waits always take their time.
#include "platform/speaker.h"

namespace platform {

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
