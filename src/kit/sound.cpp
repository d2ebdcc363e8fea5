#include "kit/sound.h"

#include "kit/kit.h"

namespace kit {

namespace {

constexpr int lowest_tone_hz = 19;

}  // namespace

// The kit fills every service it is not given with a quiet one, so the speaker is always there.
void sound(int frequency_hz, int duration_ms) {
    platform::speaker& speaker = *kit_services().sound;
    const bool audible = frequency_hz >= lowest_tone_hz;
    if (audible) speaker.tone_on(frequency_hz);
    speaker.wait_ms(duration_ms);
    if (audible) speaker.tone_off();
}

void delay_ms(int ms) {
    kit_services().sound->wait_ms(ms);
}

}  // namespace kit
