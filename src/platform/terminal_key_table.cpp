/*
 * Holds the fixed list that ties terminfo capability names to PC key codes and hands it out as a
 * read-only span. The key reader walks it once, in its constructor: it asks the terminal
 * description for each capability's byte sequence, asks ncurses which key number that sequence
 * has, and stores the PC code under that number. Rows the terminal does not describe are skipped
 * there. From then on a key number from ncurses is looked up in the reader's map, and one without
 * an entry, such as function keys 37-48, which no row names, is dropped.
 */
#include "platform/terminal_key_table.h"

#include "platform/pc_keys.h"

namespace platform {

namespace {

// Extended capability names follow xterm's convention: the base name, then the modifier
// number 2 Shift, 3 Alt, 5 Ctrl (kLFT5 is Ctrl-Left; kLFT alone is Shift-Left). Function
// keys 13-24 are Shift-F1..F12, 25-36 Ctrl-F1..F12 and 49-60 Alt-F1..F12. Shifted cursor keys
// give the plain key, as on the PC.
constexpr terminal_key table[] = {
    {"kcuu1", keys::up},
    {"kcud1", keys::down},
    {"kcub1", keys::left},
    {"kcuf1", keys::right},
    {"khome", keys::home},
    {"kend", keys::end},
    {"kpp", keys::page_up},
    {"knp", keys::page_down},
    {"kich1", keys::insert},
    {"kdch1", keys::del},
    {"kbs", keys::backspace},
    {"kent", keys::enter},
    {"kcbt", keys::shift_tab},
    {"kcbt2", keys::shift_tab},
    {"kspd", keys::ctrl_z},
    {"ka1", keys::home},
    {"ka3", keys::page_up},
    {"kc1", keys::end},
    {"kc3", keys::page_down},

    {"kf1", keys::function_key(1)},
    {"kf2", keys::function_key(2)},
    {"kf3", keys::function_key(3)},
    {"kf4", keys::function_key(4)},
    {"kf5", keys::function_key(5)},
    {"kf6", keys::function_key(6)},
    {"kf7", keys::function_key(7)},
    {"kf8", keys::function_key(8)},
    {"kf9", keys::function_key(9)},
    {"kf10", keys::function_key(10)},
    {"kf11", keys::function_key(11)},
    {"kf12", keys::function_key(12)},

    {"kf13", keys::shift_function_key(1)},
    {"kf14", keys::shift_function_key(2)},
    {"kf15", keys::shift_function_key(3)},
    {"kf16", keys::shift_function_key(4)},
    {"kf17", keys::shift_function_key(5)},
    {"kf18", keys::shift_function_key(6)},
    {"kf19", keys::shift_function_key(7)},
    {"kf20", keys::shift_function_key(8)},
    {"kf21", keys::shift_function_key(9)},
    {"kf22", keys::shift_function_key(10)},
    {"kf23", keys::shift_function_key(11)},
    {"kf24", keys::shift_function_key(12)},

    {"kf25", keys::ctrl_function_key(1)},
    {"kf26", keys::ctrl_function_key(2)},
    {"kf27", keys::ctrl_function_key(3)},
    {"kf28", keys::ctrl_function_key(4)},
    {"kf29", keys::ctrl_function_key(5)},
    {"kf30", keys::ctrl_function_key(6)},
    {"kf31", keys::ctrl_function_key(7)},
    {"kf32", keys::ctrl_function_key(8)},
    {"kf33", keys::ctrl_function_key(9)},
    {"kf34", keys::ctrl_function_key(10)},
    {"kf35", keys::ctrl_function_key(11)},
    {"kf36", keys::ctrl_function_key(12)},

    {"kf49", keys::alt_function_key(1)},
    {"kf50", keys::alt_function_key(2)},
    {"kf51", keys::alt_function_key(3)},
    {"kf52", keys::alt_function_key(4)},
    {"kf53", keys::alt_function_key(5)},
    {"kf54", keys::alt_function_key(6)},
    {"kf55", keys::alt_function_key(7)},
    {"kf56", keys::alt_function_key(8)},
    {"kf57", keys::alt_function_key(9)},
    {"kf58", keys::alt_function_key(10)},
    {"kf59", keys::alt_function_key(11)},
    {"kf60", keys::alt_function_key(12)},

    {"kUP", keys::up},
    {"kDN", keys::down},
    {"kLFT", keys::left},
    {"kRIT", keys::right},
    {"kHOM", keys::home},
    {"kEND", keys::end},
    {"kPRV", keys::page_up},
    {"kNXT", keys::page_down},
    {"kIC", keys::insert},
    {"kDC", keys::del},

    {"kUP5", keys::ctrl_up},
    {"kDN5", keys::ctrl_down},
    {"kLFT5", keys::ctrl_left},
    {"kRIT5", keys::ctrl_right},
    {"kHOM5", keys::ctrl_home},
    {"kEND5", keys::ctrl_end},
    {"kPRV5", keys::ctrl_page_up},
    {"kNXT5", keys::ctrl_page_down},
    {"kIC5", keys::ctrl_insert},
    {"kDC5", keys::ctrl_del},

    {"kUP3", keys::alt_up},
    {"kDN3", keys::alt_down},
    {"kLFT3", keys::alt_left},
    {"kRIT3", keys::alt_right},
    {"kHOM3", keys::alt_home},
    {"kEND3", keys::alt_end},
    {"kPRV3", keys::alt_page_up},
    {"kNXT3", keys::alt_page_down},
    {"kIC3", keys::alt_insert},
    {"kDC3", keys::alt_del},
};

}  // namespace

// The span points at a constant array with static storage, so a caller may keep it as long as the
// program runs, and its length follows the array when rows are added. Row order matters when two
// capabilities send the same bytes: the reader stores codes with emplace, which keeps the first.
// If khome and ka1 shared a sequence, the khome row would decide, here with the same result, as
// both give Home.
std::span<const terminal_key> terminal_key_table() {
    return table;
}

}  // namespace platform
