#pragma once

namespace platform {

class speaker {
public:
    virtual ~speaker() = default;
    virtual void tone_on(int frequency_hz) = 0;
    virtual void tone_off() = 0;
    // Lets the given number of milliseconds pass.
    virtual void wait_ms(int ms) = 0;
};

}  // namespace platform
