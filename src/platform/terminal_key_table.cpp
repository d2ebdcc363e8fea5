#include "platform/terminal_key_table.h"

namespace platform {

namespace {

// Extended capability names follow xterm's convention: the base name, then the modifier
// number 2 Shift, 3 Alt, 5 Ctrl (kLFT5 is Ctrl-Left; kLFT alone is Shift-Left). Function
// keys 13-24 are Shift-F1..F12, 25-36 Ctrl-F1..F12 and 49-60 Alt-F1..F12. Shifted cursor keys
// give the plain key, as on the PC.
constexpr terminal_key table[] = {
    {"kcuu1", 0x4800}, {"kcud1", 0x5000}, {"kcub1", 0x4B00}, {"kcuf1", 0x4D00}, {"khome", 0x4700},
    {"kend", 0x4F00},  {"kpp", 0x4900},   {"knp", 0x5100},   {"kich1", 0x5200}, {"kdch1", 0x5300},
    {"kbs", 0x0E08},   {"kent", 0x1C0D},  {"kcbt", 0x0F00},  {"kcbt2", 0x0F00}, {"kspd", 0x2C1A},
    {"ka1", 0x4700},   {"ka3", 0x4900},   {"kc1", 0x4F00},   {"kc3", 0x5100},

    {"kf1", 0x3B00},   {"kf2", 0x3C00},   {"kf3", 0x3D00},   {"kf4", 0x3E00},   {"kf5", 0x3F00},
    {"kf6", 0x4000},   {"kf7", 0x4100},   {"kf8", 0x4200},   {"kf9", 0x4300},   {"kf10", 0x4400},
    {"kf11", 0x8500},  {"kf12", 0x8600},

    {"kf13", 0x5400},  {"kf14", 0x5500},  {"kf15", 0x5600},  {"kf16", 0x5700},  {"kf17", 0x5800},
    {"kf18", 0x5900},  {"kf19", 0x5A00},  {"kf20", 0x5B00},  {"kf21", 0x5C00},  {"kf22", 0x5D00},
    {"kf23", 0x8700},  {"kf24", 0x8800},

    {"kf25", 0x5E00},  {"kf26", 0x5F00},  {"kf27", 0x6000},  {"kf28", 0x6100},  {"kf29", 0x6200},
    {"kf30", 0x6300},  {"kf31", 0x6400},  {"kf32", 0x6500},  {"kf33", 0x6600},  {"kf34", 0x6700},
    {"kf35", 0x8900},  {"kf36", 0x8A00},

    {"kf49", 0x6800},  {"kf50", 0x6900},  {"kf51", 0x6A00},  {"kf52", 0x6B00},  {"kf53", 0x6C00},
    {"kf54", 0x6D00},  {"kf55", 0x6E00},  {"kf56", 0x6F00},  {"kf57", 0x7000},  {"kf58", 0x7100},
    {"kf59", 0x8B00},  {"kf60", 0x8C00},

    {"kUP", 0x4800},   {"kDN", 0x5000},   {"kLFT", 0x4B00},  {"kRIT", 0x4D00},  {"kHOM", 0x4700},
    {"kEND", 0x4F00},  {"kPRV", 0x4900},  {"kNXT", 0x5100},  {"kIC", 0x5200},   {"kDC", 0x5300},

    {"kUP5", 0x8D00},  {"kDN5", 0x9100},  {"kLFT5", 0x7300}, {"kRIT5", 0x7400}, {"kHOM5", 0x7700},
    {"kEND5", 0x7500}, {"kPRV5", 0x8400}, {"kNXT5", 0x7600}, {"kIC5", 0x9200},  {"kDC5", 0x9300},

    {"kUP3", 0x9800},  {"kDN3", 0xA000},  {"kLFT3", 0x9B00}, {"kRIT3", 0x9D00}, {"kHOM3", 0x9700},
    {"kEND3", 0x9F00}, {"kPRV3", 0x9900}, {"kNXT3", 0xA100}, {"kIC3", 0xA200},  {"kDC3", 0xA300},
};

}  // namespace

std::span<const terminal_key> terminal_key_table() {
    return table;
}

}  // namespace platform
