#pragma once
// The PC keyboard buffer: typed keys wait here until read. It holds 15 keys; when it is full,
// typed keys stay unread in the input source and a key appended by the program is refused
// (the caller tries again later), so that nothing is lost.
#include <array>
#include <optional>

#include "platform/input.h"

namespace platform {

class keyboard {
  public:
    static constexpr int capacity = 15;

    explicit keyboard(input_source& source) : source_(source) {}

    // Whether a key waits; moves typed keys from the source into the buffer while there is room.
    bool key_waiting();
    // Whether a key waits in the buffer, without asking the source (which may cost a system
    // call).
    bool key_buffered() const { return count_ > 0; }
    // Takes the first waiting key (0 when none waits).
    key_code read_key();
    // Appends a key at the end of the buffer; false when the buffer is full.
    bool append_key(key_code code);
    // Puts a key just taken out back in front of the waiting keys, so that it is read next;
    // false when the buffer is full.
    bool put_back(key_code code);
    // Discards every waiting key, including those still unread in the source.
    void discard();
    // The most recent mouse report, if the mouse has moved or been clicked since start.
    const mouse_report& mouse() const { return mouse_; }
    // Whether the mouse has reported anything yet (before that, mouse() holds no position).
    bool mouse_reported() const { return mouse_reported_; }
    // Forgets the button presses of earlier mouse reports.
    void forget_mouse_presses();
    int shift_state() { return source_.shift_state(); }
    input_source& source() { return source_; }

  private:
    void pull_from_source();

    input_source& source_;
    std::array<key_code, capacity> keys_{};
    int head_ = 0;
    int count_ = 0;
    mouse_report mouse_{};
    bool mouse_reported_ = false;
};

}  // namespace platform
