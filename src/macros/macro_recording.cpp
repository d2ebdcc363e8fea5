#include "macros/macro_recording.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/macro_files.h"
#include "core/name_record.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/sound.h"
#include "kit/window.h"
#include "macros/macro_dialogs.h"
#include "macros/macro_messages.h"
#include "macros/macro_state.h"
#include "macros/macro_store.h"
#include "macros/macro_window.h"
#include "ui/dialog.h"
#include "ui/messages.h"
#include "ui/name_window.h"
#include "ui/status_line.h"

namespace macros {

namespace {

constexpr int most_recorded_keys = macro_keys - 1;  // and the end mark
constexpr int bottom_row = 24;
constexpr const char* recording_banner =
    "                              ** RECORDING MACRO **                             ";
constexpr const char* success_banner =
    "                  MACRO SUCCESFULLY RECORDED - PRESS ANY KEY                    ";
constexpr int click_hz = 1900;
constexpr int click_ms = 15;

const ui::dialog name_window = ui::name_window("Please enter a name for this macro.");

const ui::dialog notice_window = {
    .top = 8,
    .left = 20,
    .bottom = 15,
    .right = 60,
    .border = kit::border_single,
    .attr = kit::palette::notice,
    .texts = {{1, 1, kit::palette::notice_text, " Press any key to proceed with the"},
              {2, 1, kit::palette::notice_text, "  recording of this macro. When you"},
              {3, 1, kit::palette::notice_text, "  are finished, press [CONTROL] R"},
              {4, 1, kit::palette::notice_text, "   to stop the recording process."}}};

// A recording that gives way to another one or is cancelled leaves its slot's list as it was
// stored.
void drop_recording() {
    auto& st = macros::state();
    st.macro_buffers[st.current_macro] = st.stored_keys;
    st.macro_recording = 0;
    st.recorded_count = 0;
}

// The new name, typed in the name window under a picture of 29 printable characters; false
// on Esc.
bool read_macro_name(core::name_buffer& name) {
    const std::optional<std::string> typed = ui::read_name(ui::name_field_cells);
    if (!typed) return false;
    core::store_name_record(name, typed->data(), typed->size());
    return true;
}

// Gives the slot its new name in memory and in the names file; false (the old name kept)
// when the user leaves with Esc or the file cannot be written.
bool rename_slot(int slot) {
    auto& st = macros::state();
    ui::dialog_window window = ui::open_dialog(name_window);
    core::name_buffer name{};
    if (!read_macro_name(name)) {
        ui::refuse(message::recording_aborted);
        return false;
    }
    const core::name_buffer before = st.macro_names[slot];
    st.macro_names[slot] = name;
    if (!write_macro_names()) {
        st.macro_names[slot] = before;
        ui::refuse(message::macro_not_saved);
        return false;
    }
    window.close();
    macros::fill_macro_window();
    return true;
}

// The notice before the recording: any key but Esc starts it. The answer is read from the
// keyboard itself and goes nowhere else.
bool confirm_start() {
    ui::dialog_window notice = ui::open_dialog(notice_window);
    kit::keyboard_discard();
    const kit::key_code answer = kit::keyboard_wait_key();
    notice.close();
    if (answer != kit::keys::escape) return true;
    ui::refuse(message::recording_aborted);
    return false;
}

void start_recording(int slot) {
    auto& st = macros::state();
    kit::screen_print(bottom_row, 0, kit::palette::recording_banner, recording_banner);
    kit::set_on_key(kit::keys::ctrl_r, {}, 0);
    st.current_macro = slot;
    st.stored_keys = st.macro_buffers[slot];
    st.recorded_count = 0;
    st.macro_recording = 1;
}

void show_counter() {
    char counter[16];
    std::snprintf(counter, sizeof counter, "%03i/199", int(macros::state().recorded_count));
    kit::screen_print(bottom_row, 1, kit::palette::recording_counter, counter);
}

// Ctrl-R: the user is told, answers with a key, and the recording is kept.
void finish_recording() {
    macros::state().macro_recording = 0;
    kit::screen_print(bottom_row, 0, kit::palette::pop_up, success_banner);
    kit::keyboard_wait_key();
    end_recording();
    bind_record_key();
}

// The idle hook that the kit runs while it waits: the first pass takes the first key to
// record.
void run_idle_pass() {
    const kit::action hook = kit::idle_hook();
    if (hook) hook();
}

}  // namespace

void record_macro() {
    read_macro_names();
    const int slot = pick_macro_slot("  you wish to record.");
    if (slot < 0) return;
    // A recording still running gives way to this one, whatever becomes of it.
    if (macros::state().macro_recording) {
        drop_recording();
        ui::status_line();
    }
    if (!rename_slot(slot) || !confirm_start()) return;
    start_recording(slot);
    run_idle_pass();
}

void recording_step() {
    auto& st = macros::state();
    show_counter();
    const kit::key_code key = kit::keyboard_wait_key();
    kit::sound(click_hz, click_ms);
    if (key == kit::keys::ctrl_r) {
        finish_recording();
        return;
    }
    st.macro_buffers[st.current_macro][st.recorded_count] = key;
    kit::keyboard_put_back(key);
    ++st.recorded_count;
    if (st.recorded_count >= most_recorded_keys) end_recording();
}

void end_recording() {
    auto& st = macros::state();
    st.macro_buffers[st.current_macro][st.recorded_count] = 0;
    st.recorded_count = 0;
    st.macro_recording = 0;
    ui::status_line();
    if (save_macros()) return;
    st.macro_buffers[st.current_macro] = st.stored_keys;
    ui::refuse(message::macro_not_saved);
}

void cancel_recording() {
    if (macros::state().macro_recording == 0) return;
    drop_recording();
    ui::refuse(message::cannot_record_here);
    ui::status_line();
}

void bind_record_key() {
    kit::set_on_key(kit::keys::ctrl_r, record_macro, 0);
}

}  // namespace macros
