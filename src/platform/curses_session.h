#pragma once
// The program's full-screen session on its own terminal (standard input and output): opens
// it, follows its size, and puts it back however the program ends (normal end, exit(),
// a fatal error, or a signal that ends it).
#include <functional>
#include <memory>
#include <string>

#include "platform/curses_screen.h"

namespace platform {

class curses_session {
  public:
    // No value, and `error` says why, when standard input and output are not a usable terminal.
    static std::unique_ptr<curses_session> open(std::string& error);
    ~curses_session();
    curses_session(const curses_session&) = delete;
    curses_session& operator=(const curses_session&) = delete;

    curses_screen& screen() { return screen_; }
    int input_fd() const;
    // Readable when the terminal has changed its size.
    int wake_fd() const;

    // Takes on a new size the terminal has reported, then tells the resize listener.
    void check_resize();
    bool resize_pending() const;
    void set_resize_listener(std::function<void()> listener) { on_resize_ = std::move(listener); }
    // Whether the terminal is smaller than the PC screen of 80 x 25.
    bool too_small() const;
    int rows() const;
    int cols() const;

    // Whether the terminal reports the mouse the xterm way (then pointer movement can be
    // asked for as well).
    bool xterm_mouse() const { return xterm_mouse_; }
    // Queues bytes for the terminal; they go out with the next frame, or with flush_output.
    void send(const std::string& bytes) { pending_output_ += bytes; }
    // Sends what is queued, in one write when the terminal takes it all at once.
    void flush_output();
    // Sends what ncurses itself has queued (what mousemask asks of the terminal, for one):
    // the frames do not go through ncurses, so its own output does not go out with them.
    void flush_ncurses_output();

    // Ends full-screen mode; called by the destructor and on exit().
    void close();

  private:
    curses_session();
    std::string end_sequence() const;

    curses_screen screen_;
    std::function<void()> on_resize_;
    bool xterm_mouse_ = false;
    bool closed_ = false;
    std::string pending_output_;
};

}  // namespace platform
