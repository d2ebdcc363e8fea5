#pragma once
// Start-up of the windowing kit and its status word.
#include <cstdint>
#include <functional>

#include "platform/services.h"

namespace kit {

using key_code = std::uint16_t;
using window_handle = int;
using menu_tag = int;
using help_category = int;
using attribute = std::uint8_t;
// Commands, hooks and open functions take no arguments and return nothing the kit uses.
using action = std::function<void()>;

// A block of cells, both corners included.
struct rectangle {
    int top, left, bottom, right;
};

// Status codes of kit_status().
enum status_code : int {
    status_ok = 0,
    status_escape = 1,
    status_no_memory = 2,
    status_no_such_window = 3,
    status_no_active_window = 4,
    status_outside_window = 5,
    status_bad_picture = 6,
    status_form_without_fields = 7,
    status_text_too_long = 8,
    status_bad_border = 9,
    status_no_border = 10,
    status_menu_nothing_selectable = 13,
    status_menu_out_of_order = 14,
    status_menu_still_building = 15,
    status_menu_nothing_built = 16,
    status_item_outside_menu = 17,
    status_no_form = 19,
    status_help_undefined = 20,
    status_help_stack_full = 21,
    status_help_stack_empty = 22,
    status_no_match = 24,
    status_no_initial_tag = 25,
    status_path_not_entered = 26,
};

// Connects the kit to the platform and gives every piece of kit state its first value
// (no windows, empty queues, status 0). Called once by the program, and by each test run.
// A service left out (nullptr) is replaced by one that does nothing.
void kit_start(const platform::services& services);
// The services the kit was started with (the program uses the printers, the command runner,
// the clock and the drives through them as well).
const platform::services& kit_services();

// The status word is how the kit reports: a call that cannot do its work sets the code of the
// reason and gives back nothing made (a handle of 0, an index of -1, no path); kit_status()
// tells the caller why. The kit never shows a message of its own accord.
int kit_status();
void set_kit_status(int code);

}  // namespace kit
