#pragma once
// Raw input from the user: keys already turned into PC key codes, mouse reports, resizes.
#include <cstdint>
#include <optional>

namespace platform {

using key_code = std::uint16_t;

struct mouse_report {
    int row = 0;  // screen cell the pointer is on
    int col = 0;
    bool left_down = false;
    bool right_down = false;
    bool left_pressed = false;  // a press happened since the previous report
    bool right_pressed = false;
};

struct input_event {
    enum class kind { key, mouse };
    kind type = kind::key;
    key_code key = 0;
    mouse_report mouse{};
};

// Shift key bits as the PC keyboard flags report them.
constexpr int right_shift_bit = 0x01;
constexpr int left_shift_bit = 0x02;

class input_source {
  public:
    virtual ~input_source() = default;
    // The next event if one has arrived; never blocks.
    virtual std::optional<input_event> poll() = 0;
    // Sleeps until input may have arrived or the timeout (milliseconds) has passed.
    virtual void wait(int timeout_ms) = 0;
    // The state of the two Shift keys (right_shift_bit | left_shift_bit).
    virtual int shift_state() = 0;
    // Whether a mouse can be used at all.
    virtual bool mouse_present() = 0;
    // Turns mouse reporting on or off in the terminal.
    virtual void enable_mouse(bool on) = 0;
};

}  // namespace platform
