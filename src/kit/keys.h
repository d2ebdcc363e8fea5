#pragma once
// The key reader: pending-key queue, keyboard buffer, idle hook, on-key handlers, mouse
// emulation and menu hot keys.
#include <optional>
#include <vector>

#include "kit/kit.h"

namespace kit {

// Key codes: scan code in the high byte, character in the low byte.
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
constexpr key_code ctrl_left = 0x7300;
constexpr key_code ctrl_right = 0x7400;
constexpr key_code ctrl_home = 0x7700;
constexpr key_code ctrl_end = 0x7500;
constexpr key_code ctrl_page_up = 0x8400;
constexpr key_code ctrl_page_down = 0x7600;
constexpr key_code ctrl_t = 0x1414;
constexpr key_code ctrl_u = 0x1615;
constexpr key_code ctrl_y = 0x1519;
constexpr key_code ctrl_r = 0x1312;
constexpr key_code ctrl_d = 0x2004;
constexpr key_code ctrl_j = 0x240A;
constexpr key_code ctrl_l = 0x260C;
constexpr key_code ctrl_m = 0x320D;
constexpr key_code f1 = 0x3B00;
constexpr key_code f2 = 0x3C00;
constexpr key_code f3 = 0x3D00;
constexpr key_code f4 = 0x3E00;
constexpr key_code f5 = 0x3F00;
constexpr key_code f6 = 0x4000;
constexpr key_code f7 = 0x4100;
constexpr key_code f8 = 0x4200;
constexpr key_code f9 = 0x4300;
constexpr key_code f10 = 0x4400;
constexpr key_code ctrl_f1 = 0x5E00;  // Ctrl-F1..Ctrl-F10 are 0x5E00..0x6700
constexpr key_code function_key(int n) {
    return key_code((0x3A + n) << 8);
}  // n = 1..10
constexpr key_code ctrl_function_key(int n) {
    return key_code((0x5D + n) << 8);
}  // n = 1..10
}  // namespace keys

constexpr std::uint8_t key_char(key_code code) {
    return std::uint8_t(code & 0xFF);
}
constexpr std::uint8_t key_scan(key_code code) {
    return std::uint8_t(code >> 8);
}

// The next key, in this order: the pending-key queue; else the keyboard (calling the idle hook
// while nothing waits, with mouse emulation in mouse mode bit 0); a key bound with set_on_key
// runs its handler; a menu hot key runs its item's select function.
key_code get_key();
// Discards keys typed ahead, then returns the character byte of the next key; arrow keys
// made by mouse movement do not end the wait.
std::uint8_t wait_key();
// Waits for Esc (result 0, status 1), Enter (the default, when not 0) or one of the characters
// (ignoring case); the upper-case result is echoed at the window's cursor.
char wait_key_from(const char* characters, char default_answer);
void stuff_key(key_code code);
// Binds `handler` to the key (an empty handler removes the binding, status 2 when there was
// none). pass_through 0 consumes the key; otherwise get_key returns pass_through.
void set_on_key(key_code code, action handler, key_code pass_through);

struct on_key_binding {
    key_code code = 0;
    action handler;
    key_code pass_through = 0;
};
using on_key_table = std::vector<on_key_binding>;
// Takes the whole on-key table out (leaving it empty) and puts it back; the help display
// sets the program's bindings aside this way.
on_key_table take_on_key_table();
void restore_on_key_table(on_key_table table);

// The idle hook runs on every pass of a key wait while no key waits (empty: none).
void set_idle_hook(action hook);
const action& idle_hook();
// Tells the key wait whether work is in progress that needs idle passes as fast as they come
// (a print feed, a macro playback); without it the wait sleeps a few milliseconds per pass.
void set_busy_check(std::function<bool()> busy);

// The keyboard buffer of the PC.
bool keyboard_key_waiting();
key_code keyboard_read_key();
bool keyboard_append_key(key_code code);
bool keyboard_put_back(key_code code);
// Shows the screen and waits for the next key of the keyboard itself, taking it out of the
// buffer: no idle hook, no on-key handler or hot key runs, and the pending-key queue is not
// looked at.
key_code keyboard_wait_key();
void keyboard_discard();
int keyboard_shift_state();
// Whether the left and the right Shift key are both held down now.
bool both_shift_keys_held();

// Esc ends key waits, forms, lists, menus and input lines while this is set (it is at start).
void set_escape_enabled(bool enabled);
bool escape_enabled();

// The menu module answers whether a key is a hot key of the menu tree, and runs it.
void set_hot_key_lookup(std::function<bool(key_code)> lookup);

// Mouse.
void mouse_start();
void mouse_key_emulation(int mode);
int mouse_mode();
void mouse_sensitivity(int horizontal, int vertical);
struct cell_position {
    int row = 0;
    int col = 0;
};
// When the key get_key returned last was a left click in point-and-shoot mode (mouse mode
// bit 1), the screen cell that was clicked.
std::optional<cell_position> last_key_click();

}  // namespace kit
