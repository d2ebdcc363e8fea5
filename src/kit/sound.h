#pragma once
// The speaker and millisecond waits.

namespace kit {

// A tone of that pitch for that many milliseconds; below 19 Hz no tone sounds, but the time
// still passes.
void sound(int frequency_hz, int duration_ms);
// Lets that many milliseconds pass.
void delay_ms(int ms);

}  // namespace kit
