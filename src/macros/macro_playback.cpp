/*
 * Plays recorded macros by feeding their keys back into the keyboard buffer. A menu choice or hot
 * key ends in start_macro, which only marks the slot as playing in the shared state; playback_step
 * then sends at most one key a pass until the list ends or the user stops it.
 */
#include "macros/macro_playback.h"

#include "core/macro_files.h"
#include "kit/console.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/sound.h"
#include "kit/window.h"
#include "macros/macro_dialogs.h"
#include "macros/macro_messages.h"
#include "macros/macro_recording.h"
#include "macros/macro_state.h"
#include "macros/macro_store.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace macros {

namespace {

const ui::dialog loop_warning = {
    .top = 8,
    .left = 20,
    .bottom = 20,
    .right = 60,
    .border = kit::border_single,
    .attr = kit::palette::plain,
    .texts = {{1, 1, kit::palette::warning_flash, "               WARNING!  "},
              {2, 1, kit::palette::warning_text, " The macro you recorded is one wich"},
              {3, 1, kit::palette::warning_text, " will play itself, thus forming an"},
              {4, 1, kit::palette::warning_text, "             endless loop!"},
              {6, 1, kit::palette::warning_text, " Remember you can stop this loop at "},
              {7, 1, kit::palette::warning_text, " any time by holding down both the"},
              {8, 1, kit::palette::warning_text, "      LEFT and RIGHT SHIFT keys."}}};

// The macro being recorded asked to play itself: what it holds so far (ending with the keys
// that asked) is kept, and the user is warned of the loop it makes instead of playing it.
void end_self_playing_recording() {
    // Character 7 is the bell.
    kit::dos_putc(7);
    macros::state().macro_recording = 0;
    end_recording();
    bind_record_key();
    const ui::dialog_window warning = ui::open_dialog(loop_warning);
    kit::wait_key();
}

void stop_playback() {
    auto& st = macros::state();
    st.macro_playing = 0;
    st.play_position = 0;
}

}  // namespace

void play_macro() {
    const int slot = pick_macro_slot("   you wish to play.");
    if (slot >= 0) start_macro(slot);
}

void play_hot_macro(int slot) {
    // Hot keys count from 1 and slots from 0: Ctrl-F1 plays slot 0, Ctrl-F10 slot 9.
    start_macro(slot - 1);
}

void start_macro(int slot) {
    auto& st = macros::state();
    // The name alone decides whether a slot is free; a named slot with an empty key list does
    // start, and its first step ends it.
    if (core::is_free_slot_name(st.macro_names[slot].data())) {
        ui::refuse(message::macro_empty);
        return;
    }
    // Tested before macro_playing, so a recording that calls its own slot gets the warning even
    // during a playback.
    if (st.macro_recording && slot == st.current_macro) {
        end_self_playing_recording();
        return;
    }
    // Playbacks do not nest: if slot 3 is playing and its keys ask for slot 5, the request is
    // dropped and slot 3 goes on. If they ask for slot 3, it begins again, which makes the endless
    // loop.
    if (st.macro_playing) {
        if (slot == st.played_macro) st.play_position = 0;
        return;
    }
    st.played_macro = slot;
    st.play_position = 0;
    st.macro_playing = 1;
}

void playback_step() {
    auto& st = macros::state();
    if (kit::both_shift_keys_held()) {
        ui::refuse(message::playback_stopped);
        stop_playback();
        return;
    }
    // Guards the index into macro_buffers just below.
    if (st.played_macro < 0 || st.played_macro >= int(st.macro_buffers.size())) {
        stop_playback();
        return;
    }
    const macro_key_list& keys = st.macro_buffers[st.played_macro];
    // A macro ends at its first zero key or, when all 100 places are used, at the end of the list.
    // With two keys recorded, positions 0 and 1 are sent and the pass at position 2 stops. The
    // size is tested first so that position 100 is never read.
    if (st.play_position >= keys.size() || keys[st.play_position] == 0) {
        stop_playback();
        return;
    }
    // Returns before the position moves, so the same key is tried again without a beep or pause
    // for the failed try.
    if (!kit::keyboard_append_key(keys[st.play_position])) return;
    ++st.play_position;
    kit::sound(st.beep_frequency, st.beep_duration);
    kit::delay_ms(st.key_pause);
}

// Leaves play_position as it is; start_macro sets it to 0 before the next playback.
void stop_playing() {
    macro_state& st = state();
    if (st.macro_playing == 1) st.macro_playing = 0;
}

}  // namespace macros
