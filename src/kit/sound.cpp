#include "kit/sound.h"

#include "kit/kit.h"

namespace kit {

namespace {

constexpr int lowest_tone_hz = 19;

}  // namespace

void sound(int frequency_hz, int duration_ms) {
    platform::speaker* speaker = kit_services().sound;
    if (!speaker) return;
    const bool audible = frequency_hz >= lowest_tone_hz;
    if (audible) speaker->tone_on(frequency_hz);
    speaker->wait_ms(duration_ms);
    if (audible) speaker->tone_off();
}

void delay_ms(int ms) {
    if (platform::speaker* speaker = kit_services().sound) speaker->wait_ms(ms);
}

}  // namespace kit
