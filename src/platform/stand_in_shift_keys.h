#pragma once
// Where the terminal cannot report the Shift keys, a key stands for holding both of them
// (Ctrl-\, see terminal_keys.h). Typing it holds them for a moment only, as a person
// holds the real keys: a look at the Shift keys soon after sees them held, a look much later
// does not, so a press while nothing asks has no effect. Holding the key down makes it
// repeat, and so holds the Shift keys on.
#include <cstdint>
#include <optional>

namespace platform {

class stand_in_shift_keys {
  public:
    // How long one press holds the Shift keys.
    static constexpr std::int64_t hold_ms = 1000;

    // The stand-in key was typed at `now_ms` (any clock that does not go backwards).
    void typed(std::int64_t now_ms) { typed_at_ = now_ms; }
    // Whether both Shift keys count as held at `now_ms`; the look uses up the press.
    bool held(std::int64_t now_ms) {
        bool holding = typed_at_ && now_ms - *typed_at_ <= hold_ms;
        typed_at_.reset();
        return holding;
    }
    // Forgets a press (typing that was thrown away).
    void forget() { typed_at_.reset(); }

  private:
    std::optional<std::int64_t> typed_at_;
};

}  // namespace platform
