/*
 * Bytes written to a pipe reach curses through its input stream, and the key reader turns them
 * into events. Queued pieces enter the pipe one at a time, when the reader waits or when it has
 * run dry. Construction stops at the first failure, which leaves ok() false.
 */
#define NCURSES_NOMACROS
#include "platform/pipe_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/utf8_locale.h"

namespace platform {

pipe_terminal::pipe_terminal(const char* type) {
    use_utf8_characters();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    write_fd_ = fds[1];
    input_ = fdopen(fds[0], "r");
    output_ = std::fopen("/dev/null", "w");
    if (!input_ || !output_) return;
    screen_ = std::make_unique<curses_screen>(type, output_, input_);
    if (!screen_->ok()) return;
    reader_ = std::make_unique<terminal_key_reader>(
        [this](int timeout_ms) { return wait_for_input(timeout_ms); });
}

pipe_terminal::~pipe_terminal() {
    // The screen was given both streams, so it goes before they are closed.
    reader_.reset();
    screen_.reset();
    if (input_) std::fclose(input_);
    if (output_) std::fclose(output_);
    if (write_fd_ >= 0) close(write_fd_);
}

std::string pipe_terminal::capability(const char* name) const {
    return screen_ ? screen_->capability(name) : std::string();
}

void pipe_terminal::feed(std::string_view bytes) {
    while (!bytes.empty() && write_fd_ >= 0) {
        ssize_t written = write(write_fd_, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(std::size_t(written));
    }
}

void pipe_terminal::feed_later(std::string_view bytes) {
    later_.emplace_back(bytes);
}

void pipe_terminal::end_input() {
    later_.clear();
    if (write_fd_ >= 0) close(write_fd_);
    // With -1 here feed drops its bytes and the destructor does not close the descriptor again.
    write_fd_ = -1;
}

bool pipe_terminal::wait_for_input(int timeout_ms) {
    if (!later_.empty()) {
        // A queued piece answers the wait at once, whatever the timeout; an empty one counts as a
        // timeout.
        const bool came = !later_.front().empty();
        feed(later_.front());
        later_.pop_front();
        return came;
    }
    pollfd watched{fileno(input_), POLLIN, 0};
    // After end_input the closed pipe also makes poll return 1, so the reader goes on to meet the
    // end.
    return ::poll(&watched, 1, timeout_ms) > 0;
}

std::vector<input_event> pipe_terminal::read_all() {
    std::vector<input_event> events;
    if (!ok()) return events;
    screen_->make_current();
    for (;;) {
        while (std::optional<input_event> event = reader_->read())
            events.push_back(*event);
        // No event is left in what was fed, so the next piece starts another round.
        if (later_.empty()) return events;
        feed(later_.front());
        later_.pop_front();
    }
}

void pipe_terminal::enable_mouse() {
    if (!ok()) return;
    screen_->make_current();
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
}

}  // namespace platform
