#pragma once
// The one program-wide record of plain fields. Each subsystem owns the fields of its section
// and documents them there; start_up gives every field its first value.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/label_record.h"
#include "import/import_state.h"
#include "kit/kit.h"
#include "printing/printing_state.h"
#include "search/search_criteria.h"
#include "serial/serial_state.h"

namespace shell {

constexpr int no_database = 200;
constexpr int directory_slots = 100;
constexpr int directory_buffers = 101;  // 100 names and the end of the list
constexpr int name_buffer_size = 31;    // 30 characters and a NUL
constexpr int macro_slots = 31;         // 30 offered to the user, plus one that is never used
constexpr int macro_keys = 100;         // key codes per list: 99 keys and the end mark
constexpr int serial_slots = 31;
constexpr int feed_chunk_size = 100;  // bytes the Background feed reads at a time

using name_buffer = std::array<char, name_buffer_size>;
// A macro's keys in the order typed; the first 0 entry ends the list.
using macro_key_list = std::array<kit::key_code, macro_keys>;

// Top-left corner of a permanent window, as the window-moving commands keep it.
struct window_corner {
    std::uint8_t col = 0;
    std::uint8_t row = 0;
};

enum permanent_window : int { macro_win = 0, label_win = 1, info_win = 2, search_win = 3 };

// Movement ratio handed to the kit's mouse_sensitivity.
struct mouse_ratio {
    int horizontal = 10;
    int vertical = 20;
};

struct program_state {
    // Main screen.
    kit::window_handle info_window = 0;
    kit::window_handle label_window = 0;
    kit::window_handle search_window = 0;
    kit::window_handle macro_window = 0;
    std::array<window_corner, 4> window_positions{};  // indexed by permanent_window

    import::import_state import{};

    // Mouse.
    int mouse_mode = 3;
    mouse_ratio mouse_speed{};

    // Printing: settings, styles, page settings, the print row and the print engine.
    printing::printing_state printing{};

    // The Background feed of the idle work.
    std::int16_t idle_ticks = 0;        // idle passes since the feed last sent a byte
    std::int32_t feed_chunk = 0;        // number of the next 100-byte chunk of the spool file
    std::int16_t feed_chunk_taken = 0;  // bytes of that chunk already read (a short last chunk)
    std::int16_t feed_count = 0;        // bytes in feed_buffer
    std::int16_t feed_position = 0;     // index of the next byte of feed_buffer to send
    std::array<std::uint8_t, feed_chunk_size> feed_buffer{};

    // Macros.
    int macro_recording = 0;
    int macro_playing = 0;
    std::vector<name_buffer> macro_names;       // 31 names; lists offer the first 30
    std::vector<macro_key_list> macro_buffers;  // 31 key lists
    int current_macro = macro_slots - 1;        // index of the list that recording writes into
    int played_macro = -1;                      // index of the list being played, -1 none
    std::uint16_t recorded_count = 0;
    macro_key_list stored_keys{};  // current_macro's list as stored, kept while recording
    std::uint16_t play_position = 0;
    std::uint16_t beep_frequency = 2100;
    std::uint16_t beep_duration = 5;
    std::uint16_t key_pause = 0;

    serial::serial_state serial{};

    // Label database.
    std::vector<name_buffer> directory;  // 101 buffers: 100 names and an empty end marker
    int loaded_slot = no_database;
    std::string loaded_name = "NONE" + std::string(26, ' ');  // shown after "Database loaded:"
    std::string label_file_name;                              // "labdb" + loaded_slot + ".ldb"
    std::int32_t label_count = 0;
    std::int32_t current_label = 0;
    database::label_record current_record{};
    database::label_record entry_buffer{};
    std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(5001);  // grows with the database
    int marked_count = 0;
    int form_in_progress = 0;

    // Search.
    search::search_criteria criteria{};
    char search_type_text[24] = "search Type       [AND]";  // text of the search type item
};

// The one instance.
program_state& state();

}  // namespace shell
