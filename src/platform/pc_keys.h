#pragma once
// Key codes of the PC keyboard (US layout): scan code in the high byte, character in the low.
// Every key the program, the kit and the terminal tables speak of is named here once.
#include <cstdint>

#include "platform/input.h"

namespace platform {

namespace keys {

constexpr key_code enter = 0x1C0D;
constexpr key_code ctrl_enter = 0x1C0A;
constexpr key_code escape = 0x011B;
constexpr key_code backspace = 0x0E08;
constexpr key_code ctrl_backspace = 0x0E7F;
constexpr key_code tab = 0x0F09;
constexpr key_code shift_tab = 0x0F00;

constexpr key_code up = 0x4800;
constexpr key_code down = 0x5000;
constexpr key_code left = 0x4B00;
constexpr key_code right = 0x4D00;
constexpr key_code home = 0x4700;
constexpr key_code end = 0x4F00;
constexpr key_code page_up = 0x4900;
constexpr key_code page_down = 0x5100;
constexpr key_code insert = 0x5200;
constexpr key_code del = 0x5300;

constexpr key_code ctrl_up = 0x8D00;
constexpr key_code ctrl_down = 0x9100;
constexpr key_code ctrl_left = 0x7300;
constexpr key_code ctrl_right = 0x7400;
constexpr key_code ctrl_home = 0x7700;
constexpr key_code ctrl_end = 0x7500;
constexpr key_code ctrl_page_up = 0x8400;
constexpr key_code ctrl_page_down = 0x7600;
constexpr key_code ctrl_insert = 0x9200;
constexpr key_code ctrl_del = 0x9300;

constexpr key_code alt_up = 0x9800;
constexpr key_code alt_down = 0xA000;
constexpr key_code alt_left = 0x9B00;
constexpr key_code alt_right = 0x9D00;
constexpr key_code alt_home = 0x9700;
constexpr key_code alt_end = 0x9F00;
constexpr key_code alt_page_up = 0x9900;
constexpr key_code alt_page_down = 0xA100;
constexpr key_code alt_insert = 0xA200;
constexpr key_code alt_del = 0xA300;

// Ctrl with a letter: the letter's scan code and the control character.
constexpr key_code ctrl_d = 0x2004;
constexpr key_code ctrl_j = 0x240A;
constexpr key_code ctrl_l = 0x260C;
constexpr key_code ctrl_m = 0x320D;
constexpr key_code ctrl_r = 0x1312;
constexpr key_code ctrl_t = 0x1414;
constexpr key_code ctrl_u = 0x1615;
constexpr key_code ctrl_y = 0x1519;
constexpr key_code ctrl_z = 0x2C1A;

// Ctrl with a key that is not a letter.
constexpr key_code ctrl_at = 0x0300;  // Ctrl-2
constexpr key_code ctrl_backslash = 0x2B1C;
constexpr key_code ctrl_right_bracket = 0x1B1D;
constexpr key_code ctrl_caret = 0x071E;  // Ctrl-6
constexpr key_code ctrl_underscore = 0x0C1F;

// Function keys F1-F12 alone and with Shift, Ctrl or Alt. F1-F10 have consecutive scan codes
// in each group; F11 and F12 were added to the keyboard later and numbered after the rest.
constexpr key_code function_key(int n) {
    return key_code((n <= 10 ? 0x3A + n : 0x85 + n - 11) << 8);
}
constexpr key_code shift_function_key(int n) {
    return key_code((n <= 10 ? 0x53 + n : 0x87 + n - 11) << 8);
}
constexpr key_code ctrl_function_key(int n) {
    return key_code((n <= 10 ? 0x5D + n : 0x89 + n - 11) << 8);
}
constexpr key_code alt_function_key(int n) {
    return key_code((n <= 10 ? 0x67 + n : 0x8B + n - 11) << 8);
}
constexpr key_code f1 = function_key(1);
constexpr key_code f2 = function_key(2);
constexpr key_code f3 = function_key(3);
constexpr key_code f4 = function_key(4);
constexpr key_code f5 = function_key(5);
constexpr key_code f6 = function_key(6);
constexpr key_code f7 = function_key(7);
constexpr key_code f8 = function_key(8);
constexpr key_code f9 = function_key(9);
constexpr key_code f10 = function_key(10);
constexpr key_code ctrl_f1 = ctrl_function_key(1);

}  // namespace keys

// The key code a US keyboard sends for a printable character 0x20-0x7E (0 for others).
key_code key_for_char(char ch);
// Ctrl with a letter a-z (either case): the letter's scan code and the control character.
key_code key_for_ctrl_letter(char letter);
}  // namespace platform
