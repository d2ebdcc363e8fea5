#pragma once
// A terminal of a given type whose keyboard is bytes fed in by the caller and whose output
// goes nowhere. Its keys are decoded exactly as the real terminal's are, so the key decoding
// can be checked against any terminal description.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/curses_screen.h"
#include "platform/input.h"
#include "platform/terminal_key_reader.h"

namespace platform {

class pipe_terminal {
  public:
    explicit pipe_terminal(const char* type);
    ~pipe_terminal();
    pipe_terminal(const pipe_terminal&) = delete;
    pipe_terminal& operator=(const pipe_terminal&) = delete;

    // False when the terminal description cannot be found.
    bool ok() const { return screen_ && screen_->ok(); }
    std::string capability(const char* name) const;
    // Bytes as the terminal's keyboard would send them.
    void feed(std::string_view bytes);
    // Bytes that come in later, one piece each time the reader waits for more input: a key
    // typed after the bytes fed so far, or the rest of a sequence that a slow line split. An
    // empty piece is a wait in which nothing comes: what came before it was all there was.
    void feed_later(std::string_view bytes);
    // No more bytes will come (bytes fed for later are dropped): whatever waits for more input
    // then meets the end of it instead of waiting on.
    void end_input();
    // Every key and mouse report the bytes fed so far make, and then those fed for later.
    std::vector<input_event> read_all();
    // Asks for mouse reports, as the real terminal input does.
    void enable_mouse();

  private:
    bool wait_for_input(int timeout_ms);

    int write_fd_ = -1;
    std::deque<std::string> later_;
    std::FILE* input_ = nullptr;
    std::FILE* output_ = nullptr;
    std::unique_ptr<curses_screen> screen_;
    std::unique_ptr<terminal_key_reader> reader_;
};

}  // namespace platform
