#include "platform/sgr_mouse.h"

#include <array>
#include <charconv>

namespace platform {

namespace {

constexpr std::string_view sgr_intro = "[<";
constexpr int button_bits = 0x03;
constexpr int motion_bit = 0x20;
constexpr int wheel_bit = 0x40;
// Buttons 8 to 11 (a mouse's side buttons) reuse the low bits of the left, middle and right
// button: this bit tells them apart.
constexpr int extra_button_bit = 0x80;
// A number beyond this is no cell of any terminal (and keeps the parse free of overflow).
constexpr int largest_number = 99999;

// Reads "number" followed by `end`; advances past both.
bool take_number(std::string_view& text, char end, int& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop == first || stop == last || *stop != end) return false;
    if (value < 0 || value > largest_number) return false;
    text.remove_prefix(std::size_t(stop - first) + 1);
    return true;
}

}  // namespace

std::optional<sgr_mouse_event> parse_sgr_mouse(std::string_view body) {
    if (body.substr(0, sgr_intro.size()) != sgr_intro || body.size() < sgr_intro.size() + 6)
        return std::nullopt;
    const char final_char = body.back();
    if (final_char != 'M' && final_char != 'm') return std::nullopt;
    std::string_view numbers = body.substr(sgr_intro.size());
    int code = 0, col = 0, row = 0;
    if (!take_number(numbers, ';', code) || !take_number(numbers, ';', col) ||
        !take_number(numbers, final_char, row) || !numbers.empty() || col < 1 || row < 1)
        return std::nullopt;
    static constexpr std::array<sgr_mouse_event::button_kind, 4> buttons = {
        sgr_mouse_event::button_kind::left, sgr_mouse_event::button_kind::middle,
        sgr_mouse_event::button_kind::right, sgr_mouse_event::button_kind::none};
    sgr_mouse_event event;
    event.wheel = (code & wheel_bit) != 0;
    const bool other_button = event.wheel || (code & extra_button_bit) != 0;
    event.button = other_button ? sgr_mouse_event::button_kind::none : buttons[code & button_bits];
    event.motion = (code & motion_bit) != 0;
    event.released = final_char == 'm';
    event.col = col - 1;
    event.row = row - 1;
    return event;
}

}  // namespace platform
