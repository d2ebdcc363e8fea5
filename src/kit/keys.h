#pragma once
// The key reader: pending-key queue, keyboard buffer, idle hook, on-key handlers, mouse
// emulation and menu hot keys.
#include <optional>
#include <vector>

#include "kit/kit.h"
#include "platform/pc_keys.h"

namespace kit {

// Key codes by name, as the platform names them.
namespace keys = platform::keys;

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
// (a print feed, a macro playback); without it the wait sleeps until just after the clock's
// next second, or until a key, a signal or a resize comes.
void set_busy_check(std::function<bool()> busy);

// The keyboard buffer of the PC.
bool keyboard_key_waiting();
// Whether a key already taken in from the terminal waits, without asking the terminal.
bool keyboard_key_buffered();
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
