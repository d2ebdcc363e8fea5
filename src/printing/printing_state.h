#pragma once
// The printing subsystem's part of the program state: the printer settings of "label.prt",
// the line the style items change, the page settings and page count, the row being printed,
// the print engine with its speed and spool flag, and the Background feed's place in the
// spool file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_block.h"
#include "core/label_format.h"
#include "core/printer_settings.h"

namespace printing {

constexpr int all_lines = 99;  // style_target: the style items change all six lines

struct spool_buffer {
    bool job_open = false;
    bool failed = false;    // a write of this job's bytes failed, and the user was told
    bool appended = false;  // this job has added bytes to the spool file
    bool created = false;   // this job has made the spool file
    core::byte_block bytes;
};

// Strings for a printer port that have passed their status test and wait to be written.
struct port_strings {
    int port = 0;
    core::byte_block bytes;     // as the printer receives them
    bool handed_over = false;   // the job has handed strings over to the port
    bool failure_told = false;  // a write of them has failed, and the user was told
};

enum engine : int { engine_normal = 0, engine_background = 1, engine_memory_resident = 2 };

struct printing_state {
    // Printer settings and line styles.
    core::printer_settings printer_settings{};
    int style_target = 1;               // label line (1-6) the style items change, or all_lines
    bool styles_failure_shown = false;  // the last save of the styles failed and was reported

    // Page settings and the page line counter.
    char paged_output[2] = "N";  // paging is on while it holds "Y"
    std::int16_t form_feed_line = 64;
    std::int16_t header_lines = 0;
    std::int16_t page_line = 1;

    // The labels whose line 1 has been printed on the current row.
    core::label_row pending_row;
    // The spooled bytes of the print job in progress not yet written to the spool file.
    spool_buffer spooled{};
    // The strings of the job in progress for the printer port, gathered to go in blocks.
    port_strings gathered{};
    // In a job, the status of a port that takes blocks has accepted a string of the current
    // label, and the port has not written since: the label's next strings need no test.
    bool status_accepts = false;

    // Print engines.
    int print_engine = engine_normal;
    int background_speed = 2;
    int spool_ready = 0;
    char speed_text[24] = "backround Speed: 2";  // text of the print Engine menu's speed item
};

constexpr int feed_chunk_size = 100;  // bytes the Background feed reads at a time

// How far the Background feed has come through the spool file.
struct feed_state {
    std::int16_t idle_ticks = 0;        // idle passes since the feed last sent a byte
    std::int32_t feed_chunk = 0;        // number of the next 100-byte chunk of the spool file
    std::int16_t feed_chunk_taken = 0;  // bytes of that chunk already read (a short last chunk)
    std::int16_t feed_count = 0;        // bytes in feed_buffer
    std::int16_t feed_position = 0;     // index of the next byte of feed_buffer to send
    std::int64_t recorded_at_ms = -1;   // when the feed record was last written; -1: not yet
    std::array<std::uint8_t, feed_chunk_size> feed_buffer{};
    // The spool offset of a line feed whose carriage return the printer has taken while the
    // line feed itself is still to be taken; -1: none.
    std::int64_t return_taken_for = -1;
};

// The program's one record of each (part of the program state).
printing_state& state();
feed_state& feed();

}  // namespace printing
