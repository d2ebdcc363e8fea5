#include <algorithm>
#include <cctype>

#include "kit/detail/kit_state.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace kit {

namespace {

using detail::kit_state;
using detail::state;

// With no work in progress an idle key wait sleeps until just after the clock's next second,
// when what the idle hook shows (the time) changes: a key, a signal or a resize wakes it at
// once. The margin keeps the wake-up on the far side of the second.
constexpr int wake_after_second_ms = 5;
constexpr int hundredths_per_second = 100;
constexpr int ms_per_hundredth = 10;
// While work is in progress, or a macro plays its keys, the passes come as fast as they can;
// the screen is still sent now and then so that the user sees it move.
constexpr int busy_present_interval_ms = 50;

// The screen cursor's position and shape, kept across code that runs nested inside a key
// wait (handlers, the idle hook): whatever windows it opens and closes, the wait goes on with
// the cursor where it was (an input line echoing at the screen cursor depends on it).
struct saved_cursor {
    int row, col;
    bool hidden, block;

    static saved_cursor take() {
        const kit_state& st = state();
        return {st.cursor_row, st.cursor_col, st.cursor_hidden, st.cursor_block};
    }
    void put_back() const {
        kit_state& st = state();
        if (st.cursor_row == row && st.cursor_col == col && st.cursor_hidden == hidden &&
            st.cursor_block == block)
            return;
        st.cursor_row = row, st.cursor_col = col;
        st.cursor_hidden = hidden, st.cursor_block = block;
        detail::screen_touched();
    }
};

void idle_pass() {
    kit_state& st = state();
    if (st.idle) {
        action hook = st.idle;  // the hook may replace itself while it runs
        saved_cursor cursor = saved_cursor::take();
        hook();
        cursor.put_back();
    }
}

int ms_to_next_second() {
    const int hundredth = std::clamp(state().services.time->now().hundredth, 0, 99);
    return (hundredths_per_second - hundredth) * ms_per_hundredth + wake_after_second_ms;
}

// Sends the screen when the last frame went out long enough ago: a frame per pass when the
// passes are slow, no more than one per interval when they come faster.
void present_when_due() {
    kit_state& st = state();
    if (st.services.time->monotonic_ms() - st.last_present_ms >= busy_present_interval_ms)
        present_screen();
}

// The idle pass fed a key (a macro playing): the wait reads it at once with no sleep, so the
// screen goes out here, or the whole playback would show only its last frame.
void present_for_fed_key() {
    if (state().keyboard->key_waiting()) present_when_due();
}

// Between idle passes: sleep when nothing is in progress, else keep going.
void between_passes() {
    kit_state& st = state();
    if (st.busy && st.busy()) {
        present_when_due();
        return;
    }
    present_screen();
    if (!st.keyboard->key_waiting()) st.services.input->wait(ms_to_next_second());
}

bool mouse_emulation_on() {
    kit_state& st = state();
    return st.mouse_present && (st.mouse_mode & 1);
}

// A click of the left button in point-and-shoot mode.
std::optional<key_code> take_click() {
    kit_state& st = state();
    const platform::mouse_report& m = st.keyboard->mouse();
    if (m.left_pressed) {
        if (st.mouse_mode & 2) st.last_click = cell_position{m.row, m.col};
        st.keyboard->forget_mouse_presses();
        return keys::enter;
    }
    if (m.right_pressed && (st.mouse_mode & 1)) {
        st.keyboard->forget_mouse_presses();
        return keys::escape;
    }
    return std::nullopt;
}

// Mouse movement moves a pointer that every key read puts back at the centre of the
// screen; leaving the centre area gives one arrow key. A cell of the terminal's pointer
// counts as the motion a mouse makes over one text cell at the usual ratios (8 units across,
// 16 down); a higher ratio takes more motion per cell, a lower one less.
constexpr cell_position pointer_centre{12, 40};
constexpr int units_per_cell_across = 8;
constexpr int units_per_cell_down = 16;

int pointer_cells(int units, int ratio) {
    return units / std::max(ratio, 1);
}

std::optional<key_code> pointer_key() {
    kit_state& st = state();
    if (!st.keyboard->mouse_reported()) return std::nullopt;
    const platform::mouse_report& m = st.keyboard->mouse();
    if (st.pointer_reported) {
        st.pointer_motion.row += (m.row - st.pointer_reported->row) * units_per_cell_down;
        st.pointer_motion.col += (m.col - st.pointer_reported->col) * units_per_cell_across;
    }
    st.pointer_reported = cell_position{m.row, m.col};
    const int row = pointer_centre.row + pointer_cells(st.pointer_motion.row, st.mouse_vertical);
    const int col = pointer_centre.col + pointer_cells(st.pointer_motion.col, st.mouse_horizontal);
    if (row < 11) return keys::up;
    if (row >= 14) return keys::down;
    if (col < 37) return keys::left;
    if (col >= 44) return keys::right;
    return std::nullopt;
}

key_code read_with_mouse() {
    kit_state& st = state();
    st.pointer_motion = {};
    st.pointer_reported.reset();
    st.keyboard->forget_mouse_presses();
    st.keyboard->key_waiting();
    if (st.keyboard->mouse_reported())
        st.pointer_reported = cell_position{st.keyboard->mouse().row, st.keyboard->mouse().col};
    for (;;) {
        // The idle work runs only while no key waits: a key it put back must not meet it again.
        if (!st.keyboard->key_waiting()) {
            idle_pass();
            present_for_fed_key();
        }
        if (st.keyboard->key_waiting()) return st.keyboard->read_key();
        if (std::optional<key_code> click = take_click()) return *click;
        if (std::optional<key_code> arrow = pointer_key()) {
            st.last_key_from_mouse_motion = true;
            return *arrow;
        }
        between_passes();
    }
}

// The screen goes to the terminal once the idle pass has run, so that what the command and
// the idle hook changed go out together, in one frame.
key_code read_keyboard() {
    kit_state& st = state();
    if (st.keyboard->key_waiting()) present_screen();
    if (mouse_emulation_on()) return read_with_mouse();
    bool clicks = st.mouse_present && (st.mouse_mode & 2);
    while (!st.keyboard->key_waiting()) {
        idle_pass();
        present_for_fed_key();
        if (st.keyboard->key_waiting()) break;
        if (clicks) {
            if (std::optional<key_code> click = take_click()) return *click;
        }
        between_passes();
    }
    return st.keyboard->read_key();
}

const on_key_binding* find_binding(key_code code) {
    for (const on_key_binding& b : state().on_keys) {
        if (b.code == code) return &b;
    }
    return nullptr;
}

void run_handler(const action& handler) {
    action copy = handler;  // the handler may rebind its own key
    saved_cursor cursor = saved_cursor::take();
    copy();
    cursor.put_back();
}

}  // namespace

// Where the key came from is told for the key this call returns: a handler or a hot key
// command that runs nested key waits leaves the marks of the keys it read behind, and those
// must not stick to a pass-through code or to the key read after it.
key_code get_key() {
    kit_state& st = state();
    for (;;) {
        st.last_key_from_mouse_motion = false;
        st.last_click.reset();
        key_code key;
        if (!st.pending.empty()) {
            key = st.pending.front();
            st.pending.pop_front();
        } else {
            key = read_keyboard();
        }
        const bool from_motion = st.last_key_from_mouse_motion;
        const std::optional<cell_position> click = st.last_click;
        if (const on_key_binding* binding = find_binding(key)) {
            key_code pass = binding->pass_through;
            run_handler(binding->handler);
            if (pass == 0) continue;
            st.last_key_from_mouse_motion = false;
            st.last_click.reset();
            return pass;
        }
        if (st.hot_key_lookup) {
            auto lookup = st.hot_key_lookup;
            if (lookup(key)) continue;
        }
        st.last_key_from_mouse_motion = from_motion;
        st.last_click = click;
        return key;
    }
}

std::uint8_t wait_key() {
    kit_state& st = state();
    st.keyboard->discard();
    for (;;) {
        key_code key = get_key();
        if (!st.last_key_from_mouse_motion) return key_char(key);
    }
}

char wait_key_from(const char* characters, char default_answer) {
    if (!active_window()) {
        set_kit_status(status_no_active_window);
        return 0;
    }
    for (;;) {
        key_code key = get_key();
        char answer = 0;
        if (key == keys::escape && escape_enabled()) {
            set_kit_status(status_escape);
            return 0;
        }
        if (key == keys::enter && default_answer != 0) {
            answer = default_answer;
        } else {
            char typed = char(key_char(key));
            for (const char* p = characters; typed && *p; ++p) {
                if (std::toupper(std::uint8_t(*p)) == std::toupper(std::uint8_t(typed)))
                    answer = typed;
            }
        }
        if (answer) {
            answer = char(std::toupper(std::uint8_t(answer)));
            window_printf("%c", answer);
            set_kit_status(status_ok);
            return answer;
        }
    }
}

void stuff_key(key_code code) {
    state().pending.push_back(code);
    set_kit_status(status_ok);
}

void set_on_key(key_code code, action handler, key_code pass_through) {
    std::vector<on_key_binding>& table = state().on_keys;
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const on_key_binding& b) { return b.code == code; });
    set_kit_status(status_ok);
    if (!handler) {
        if (it == table.end()) {
            set_kit_status(status_no_memory);
            return;
        }
        table.erase(it);
        return;
    }
    if (it != table.end()) {
        it->handler = std::move(handler);
        return;
    }
    table.push_back({code, std::move(handler), pass_through});
}

on_key_table take_on_key_table() {
    on_key_table table = std::move(state().on_keys);
    state().on_keys.clear();
    return table;
}

void restore_on_key_table(on_key_table table) {
    state().on_keys = std::move(table);
}

void set_idle_hook(action hook) {
    state().idle = std::move(hook);
}
const action& idle_hook() {
    return state().idle;
}
void set_busy_check(std::function<bool()> busy) {
    state().busy = std::move(busy);
}

bool keyboard_key_waiting() {
    return state().keyboard->key_waiting();
}
bool keyboard_key_buffered() {
    return state().keyboard->key_buffered();
}
key_code keyboard_read_key() {
    return state().keyboard->read_key();
}
bool keyboard_append_key(key_code code) {
    return state().keyboard->append_key(code);
}
bool keyboard_put_back(key_code code) {
    return state().keyboard->put_back(code);
}
key_code keyboard_wait_key() {
    kit_state& st = state();
    for (;;) {
        present_screen();
        if (st.keyboard->key_waiting()) {
            st.keyboard->forget_mouse_presses();  // the mouse does nothing during this wait
            return st.keyboard->read_key();
        }
        st.services.input->wait(ms_to_next_second());
    }
}
void keyboard_discard() {
    state().keyboard->discard();
}
int keyboard_shift_state() {
    return state().keyboard->shift_state();
}
bool both_shift_keys_held() {
    constexpr int both = platform::left_shift_bit | platform::right_shift_bit;
    return (keyboard_shift_state() & both) == both;
}

void set_escape_enabled(bool enabled) {
    state().escape_enabled = enabled;
}
bool escape_enabled() {
    return state().escape_enabled;
}

void set_hot_key_lookup(std::function<bool(key_code)> lookup) {
    state().hot_key_lookup = std::move(lookup);
}

void mouse_start() {
    kit_state& st = state();
    st.mouse_present = st.services.input->mouse_present();
    st.mouse_mode = st.mouse_present ? 1 : 0;
    if (st.mouse_present) st.services.input->enable_mouse(true);
}

void mouse_key_emulation(int mode) {
    kit_state& st = state();
    if (st.mouse_present) st.mouse_mode = std::clamp(mode, 0, 3);
}

int mouse_mode() {
    return state().mouse_mode;
}

void mouse_sensitivity(int horizontal, int vertical) {
    kit_state& st = state();
    if (!st.mouse_present) return;
    st.mouse_horizontal = horizontal;
    st.mouse_vertical = vertical;
}

std::optional<cell_position> last_key_click() {
    return state().last_click;
}

}  // namespace kit
