#define NCURSES_NOMACROS
#include "platform/terminal_input.h"

#include <curses.h>
#include <poll.h>

#include <chrono>
#include <csignal>

#include "platform/linux_console.h"
#include "platform/pc_keys.h"
#include "platform/terminal_keys.h"

namespace platform {

namespace {

// Keys decoded ahead of the program; more stay unread in the terminal (a long paste).
constexpr std::size_t most_arrived = 256;

constexpr mmask_t mouse_events = ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION;
// Reports of every pointer movement, not only of buttons (xterm's any-event tracking), in
// the SGR encoding whatever encoding the terminal description names: the key reader decodes
// it, and it has no limit on the column and row.
constexpr const char* any_motion_on = "\033[?1003h\033[?1006h";
constexpr const char* any_motion_off = "\033[?1006l\033[?1003l";

std::int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

terminal_input::terminal_input(curses_session& session)
    : session_(session), reader_(poll_waiter(session.input_fd())) {
    session_.screen().make_current();
    console_shift_keys_ = console_reports_shift_keys(session_.input_fd());
    mouse_present_ = mousemask(mouse_events, nullptr) != 0;
    mousemask(0, nullptr);
}

void terminal_input::take_arrived_input() {
    session_.screen().make_current();
    while (arrived_.size() < most_arrived) {
        std::optional<input_event> event = reader_.read();
        if (!event) return;
        if (event->type == input_event::kind::key && event->key == both_shifts_stand_in_key) {
            stand_in_shifts_.typed(now_ms());
            continue;
        }
        arrived_.push_back(*event);
    }
}

// Typing at a screen the user cannot see would act blindly: keys are dropped until the
// terminal is large enough again. Ctrl-C ends the program, for a terminal that cannot grow.
void terminal_input::discard_while_too_small() {
    session_.screen().make_current();
    arrived_.clear();
    stand_in_shifts_.forget();
    while (std::optional<input_event> event = reader_.read()) {
        if (event->type == input_event::kind::key && event->key == key_for_ctrl_letter('c')) {
            std::raise(SIGINT);
        }
    }
}

std::optional<input_event> terminal_input::poll() {
    session_.check_resize();
    if (session_.too_small()) {
        discard_while_too_small();
        return std::nullopt;
    }
    if (arrived_.empty()) take_arrived_input();
    if (arrived_.empty()) return std::nullopt;
    input_event event = arrived_.front();
    arrived_.pop_front();
    return event;
}

void terminal_input::wait(int timeout_ms) {
    if (!arrived_.empty() || session_.resize_pending()) return;
    pollfd watched[2] = {{session_.input_fd(), POLLIN, 0}, {session_.wake_fd(), POLLIN, 0}};
    int ready = ::poll(watched, 2, timeout_ms < 0 ? 0 : timeout_ms);
    if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        // The terminal has gone away: end as a hang-up does (the terminal is left alone).
        std::raise(SIGHUP);
    }
    session_.check_resize();
}

int terminal_input::shift_state() {
    if (!session_.too_small()) take_arrived_input();
    int bits = console_shift_keys_ ? console_shift_keys(session_.input_fd()) : 0;
    if (stand_in_shifts_.held(now_ms())) bits |= left_shift_bit | right_shift_bit;
    return bits;
}

void terminal_input::enable_mouse(bool on) {
    if (!mouse_present_ || on == mouse_on_) return;
    session_.screen().make_current();
    // Any-motion reports go on after ncurses' own mouse modes and off before them.
    if (!on && session_.xterm_mouse()) session_.send(any_motion_off);
    session_.flush_output();
    mousemask(on ? mouse_events : 0, nullptr);
    session_.flush_ncurses_output();
    if (on && session_.xterm_mouse()) session_.send(any_motion_on);
    session_.flush_output();
    mouse_on_ = on;
}

}  // namespace platform
