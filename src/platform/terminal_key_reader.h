#pragma once
// Turns what the terminal sends into PC key codes and mouse reports. Keys the terminal
// description names are decoded by ncurses and looked up in the terminal key table; Esc,
// Alt with a letter and escape sequences the description does not list are decoded here.
// Sequences that stand for no PC key are dropped whole, so they never arrive as typing.
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/input.h"

namespace platform {

class terminal_key_reader {
  public:
    // Reads from the current ncurses screen and learns its terminal description.
    terminal_key_reader();

    // The next key or mouse report among what has arrived; no value when nothing is left.
    // Never waits, except the short escape delay after an Esc.
    std::optional<input_event> read();

  private:
    struct raw_input {
        bool is_key = false;  // an ncurses key code rather than a character
        unsigned value = 0;
    };

    std::optional<raw_input> next_raw();
    std::optional<input_event> decode(raw_input input);
    std::optional<input_event> decode_after_escape();
    std::optional<input_event> decode_sequence(char intro);
    std::optional<input_event> decode_mouse();
    std::optional<input_event> take_mouse_report();
    mouse_report mouse_report_for(int col, int row, unsigned long buttons);

    std::unordered_map<int, key_code> keys_;
    std::optional<raw_input> pushed_back_;
    std::deque<input_event> mouse_reports_;  // reports that came in together, oldest first
    bool left_down_ = false;
    bool right_down_ = false;
};

}  // namespace platform
