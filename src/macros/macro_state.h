#pragma once
// The macros' state: the names and key lists of the slots, recording and playback.
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/macro_files.h"
#include "core/name_record.h"
#include "kit/kit.h"

namespace macros {

constexpr int macro_slots = 31;  // 30 offered to the user, plus one that is never used
using core::macro_key_list;
using core::macro_keys;
static_assert(std::is_same_v<macro_key_list::value_type, kit::key_code>);

struct macro_state {
    int macro_recording = 0;
    int macro_playing = 0;
    std::vector<core::name_buffer> macro_names;  // 31 names; lists offer the first 30
    std::vector<macro_key_list> macro_buffers;   // 31 key lists
    int current_macro = macro_slots - 1;         // index of the list that recording writes into
    int played_macro = -1;                       // index of the list being played, -1 none
    std::uint16_t recorded_count = 0;
    macro_key_list stored_keys{};  // current_macro's list as stored, kept while recording
    std::uint16_t play_position = 0;
    std::uint16_t beep_frequency = 2100;
    std::uint16_t beep_duration = 5;
    std::uint16_t key_pause = 0;
};

// The program's one record of these (part of the program state).
macro_state& state();

}  // namespace macros
