#pragma once
// The printing's state: the printer settings in use, the line the style items change, the
// print engine and its speed, and the Background feed's place in the spool file.
#include <array>
#include <cstdint>

#include "printing/printer_settings.h"

namespace printing {

constexpr int feed_chunk_size = 100;  // bytes the Background feed reads at a time

struct printing_state {
    ::printing::printer_settings printer_settings{};
    int style_target = 1;  // label line (1-6) the style items change, or 99 for all six
    int print_engine = 0;  // 0 Normal, 1 Background, 2 Memory resident
    int background_speed = 2;
    int spool_ready = 0;
    char speed_text[24] = "backround Speed: 2";  // text of the print Engine menu's speed item
};

// How far the Background feed has come through the spool file.
struct feed_state {
    std::int16_t idle_ticks = 0;        // idle passes since the feed last sent a byte
    std::int32_t feed_chunk = 0;        // number of the next 100-byte chunk of the spool file
    std::int16_t feed_chunk_taken = 0;  // bytes of that chunk already read (a short last chunk)
    std::int16_t feed_count = 0;        // bytes in feed_buffer
    std::int16_t feed_position = 0;     // index of the next byte of feed_buffer to send
    std::array<std::uint8_t, feed_chunk_size> feed_buffer{};
};

// The program's one record of each (part of the program state).
printing_state& state();
feed_state& feed();

}  // namespace printing
