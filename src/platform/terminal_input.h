#pragma once
// Keys and mouse reports from the real terminal. Waiting for input sleeps in poll() on the
// terminal and on the resize wake-up, so an idle key wait costs no processor time.
#include <deque>

#include "platform/curses_session.h"
#include "platform/input.h"
#include "platform/stand_in_shift_keys.h"
#include "platform/terminal_key_reader.h"

namespace platform {

class terminal_input : public input_source {
  public:
    explicit terminal_input(curses_session& session);
    std::optional<input_event> poll() override;
    void wait(int timeout_ms) override;
    // On the Linux console the real Shift keys; everywhere the stand-in key Ctrl-\ as well
    // (stand_in_shift_keys.h).
    int shift_state() override;
    bool mouse_present() override { return mouse_present_; }
    void enable_mouse(bool on) override;

  private:
    void take_arrived_input();
    void discard_while_too_small();

    curses_session& session_;
    terminal_key_reader reader_;
    std::deque<input_event> arrived_;
    stand_in_shift_keys stand_in_shifts_;
    bool console_shift_keys_ = false;
    bool mouse_present_ = false;
    bool mouse_on_ = false;
};

}  // namespace platform
