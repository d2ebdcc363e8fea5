#pragma once
// The one program-wide record of plain fields. Each subsystem owns the fields of its section
// and documents them there; start_up gives every field its first value.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/label_record.h"
#include "kit/kit.h"
#include "search/search_criteria.h"

namespace shell {

constexpr int no_database = 200;
constexpr int directory_slots = 100;
constexpr int name_buffer_size = 31;  // 30 characters and a NUL
constexpr int macro_slots = 31;       // 30 offered to the user, plus the recording buffer
constexpr int macro_buffer_size = 200;
constexpr int serial_slots = 31;

using name_buffer = std::array<char, name_buffer_size>;

// Top-left corner of a permanent window, as the window-moving commands keep it.
struct window_corner {
    std::uint8_t col = 0;
    std::uint8_t row = 0;
};

enum permanent_window : int { macro_win = 0, label_win = 1, info_win = 2, search_win = 3 };

struct program_state {
    // Main screen.
    kit::window_handle info_window = 0;
    kit::window_handle label_window = 0;
    kit::window_handle search_window = 0;
    kit::window_handle macro_window = 0;
    std::array<window_corner, 4> window_positions{};  // indexed by permanent_window

    // Import.
    int picker_drive = 0;

    // Mouse.
    int mouse_mode = 3;
    int mouse_speed_horizontal = 10;
    int mouse_speed_vertical = 20;

    // Print engines.
    int print_engine = 0;  // 0 Normal, 1 Background, 2 Memory resident
    int background_speed = 2;
    int spool_ready = 0;

    // Macros.
    int macro_recording = 0;
    int macro_playing = 0;
    std::vector<name_buffer> macro_names;                             // 31 names
    std::vector<std::array<std::uint8_t, macro_buffer_size>> macro_buffers;  // 31 key lists
    int current_macro = macro_slots - 1;  // index of the buffer that recording writes into

    // Serial numbers.
    std::vector<name_buffer> serial_names;  // 31 names

    // Label database.
    std::vector<name_buffer> directory;  // 101 buffers: 100 names and an empty end marker
    int loaded_slot = no_database;
    std::string loaded_name = "NONE" + std::string(26, ' ');  // shown after "Database loaded:"
    std::string label_file_name;  // "labdb" + loaded_slot + ".ldb"
    std::int32_t label_count = 0;
    std::int32_t current_label = 0;
    database::label_record current_record{};
    database::label_record entry_buffer{};
    std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(5001);  // grows with the database
    int marked_count = 0;
    int form_in_progress = 0;

    // Search.
    search::search_criteria criteria{};
};

// The one instance.
program_state& state();

}  // namespace shell
