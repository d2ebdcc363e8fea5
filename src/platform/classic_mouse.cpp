#include "platform/classic_mouse.h"

namespace platform {

namespace {

// What each byte has added to its value.
constexpr int byte_offset = 32;
constexpr unsigned first_printable = 0x20;
constexpr unsigned largest_byte = 0xFF;
// A terminal sends 0 for a column or row past what a byte can carry.
constexpr unsigned out_of_reach = 0;
constexpr int farthest_position = int(largest_byte) - byte_offset;
constexpr int button_bits = 0x03;
// Wheel steps (64 up, 65 down, 66 and 67 sideways) and the buttons past the wheel (128 on)
// carry these bits: the low bits then name no left, middle or right button.
constexpr int wheel_bit = 0x40;
constexpr int extra_button_bit = 0x80;

// The column or row a position byte stands for, counted from 0.
int position(unsigned char byte) {
    if (byte == out_of_reach) return farthest_position;
    const int value = int(byte) - byte_offset - 1;
    return value < 0 ? 0 : value;
}

}  // namespace

bool classic_mouse_byte(unsigned byte) {
    return byte == out_of_reach || (byte >= first_printable && byte <= largest_byte);
}

std::optional<classic_mouse_event> parse_classic_mouse(const classic_mouse_bytes& bytes) {
    if (bytes[0] < first_printable || !classic_mouse_byte(bytes[1]) ||
        !classic_mouse_byte(bytes[2]))
        return std::nullopt;
    using action = classic_mouse_event::action;
    const int code = int(bytes[0]) - byte_offset;
    classic_mouse_event event;
    event.col = position(bytes[1]);
    event.row = position(bytes[2]);
    if ((code & (wheel_bit | extra_button_bit)) != 0) return event;
    // The motion bit (32) and the Shift, Alt and Ctrl bits (4, 8, 16) change nothing: a
    // button held while the pointer moves is pressed as far as the report can tell.
    static constexpr action buttons[] = {action::press_left, action::press_middle,
                                         action::press_right, action::release};
    event.what = buttons[code & button_bits];
    return event;
}

}  // namespace platform
