#define NCURSES_NOMACROS
#include "platform/curses_session.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/terminal.h"
#include "platform/terminal_restore.h"
#include "platform/utf8_locale.h"

namespace platform {

namespace {

// The terminal reports a new size with SIGWINCH; the handler only notes it and wakes the
// key wait through this pipe.
int wake_pipe[2] = {-1, -1};
volatile std::sig_atomic_t resized = 0;
struct sigaction previous_winch_action {};

curses_session* active_session = nullptr;

void on_resize_signal(int) {
    int saved_errno = errno;
    resized = 1;
    char byte = 'w';
    [[maybe_unused]] ssize_t ignored = write(wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

bool open_wake_pipe() {
    if (wake_pipe[0] >= 0) return true;
    return pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

void drain_wake_pipe() {
    char buffer[64];
    while (read(wake_pipe[0], buffer, sizeof buffer) > 0) {
    }
}

void install_resize_handler() {
    struct sigaction action {};
    action.sa_handler = on_resize_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &previous_winch_action);
}

void close_active_session() {
    if (active_session) active_session->close();
}

bool terminal_type_set() {
    const char* type = std::getenv("TERM");
    return type != nullptr && *type != '\0';
}

std::string unusable_terminal_message(bool description_found) {
    std::string quoted = std::string("\"") + std::getenv("TERM") + "\"";
    if (!description_found) return "cannot use the terminal type " + quoted;
    return "the terminal type " + quoted +
           " cannot place the cursor; a full-screen terminal is needed";
}

// How long a frame waits for a terminal that takes no more output before it gives up.
constexpr int output_patience_ms = 1000;

// Mouse reporting modes a terminal may have been left in: any motion, SGR reports, buttons.
constexpr const char* mouse_off = "\033[?1003l\033[?1006l\033[?1000l";

}  // namespace

curses_session::curses_session() : screen_(nullptr, stdout, stdin) {}

std::unique_ptr<curses_session> curses_session::open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return nullptr;
    }
    if (!terminal_type_set()) {
        error = "the terminal type is not set (the TERM environment setting is empty)";
        return nullptr;
    }
    if (!use_utf8_characters()) {
        error = "no UTF-8 character set is available (locale C.UTF-8 is missing)";
        return nullptr;
    }
    if (!open_wake_pipe()) {
        error = "cannot create a pipe";
        return nullptr;
    }
    terminal_restore::save_settings(STDIN_FILENO);
    // Our handlers go in first, so that ncurses leaves these signals to us.
    install_resize_handler();
    terminal_restore::install_signal_handlers();
    // ncurses enters full-screen mode as the screen opens: a signal must not come between
    // that and knowing how to leave it.
    terminal_restore::hold_signals();
    std::unique_ptr<curses_session> session(new curses_session());
    // Without cursor addressing every screen update would be drawn as a stream of text.
    bool usable = session->screen_.ok() && !session->screen_.capability("cup").empty();
    if (!usable) {
        error = unusable_terminal_message(session->screen_.ok());
        session->closed_ = true;
        terminal_restore::remove_signal_handlers();
        sigaction(SIGWINCH, &previous_winch_action, nullptr);
        terminal_restore::release_signals();
        return nullptr;
    }
    session->xterm_mouse_ = session->screen_.capability("kmous").rfind("\033[", 0) == 0;
    // ncurses sends what starts full-screen mode with its first update: it goes out now,
    // before any frame, which the terminal class sends itself.
    refresh();
    terminal_restore::set_end_sequence(STDOUT_FILENO, session->end_sequence());
    terminal_restore::arm();
    terminal_restore::release_signals();
    static bool exit_hook_registered = false;
    if (!exit_hook_registered) {
        std::atexit(close_active_session);
        exit_hook_registered = true;
    }
    active_session = session.get();
    return session;
}

curses_session::~curses_session() {
    close();
}

void curses_session::close() {
    if (closed_) return;
    closed_ = true;
    screen_.make_current();
    if (xterm_mouse_) send(mouse_off);
    // The frames set the cursor's shape and visibility themselves, behind ncurses' back.
    send(screen_.capability("Se"));
    send(screen_.capability("cnorm"));
    flush_output();
    mousemask(0, nullptr);
    screen_.end();
    terminal_restore::disarm();
    terminal_restore::remove_signal_handlers();
    sigaction(SIGWINCH, &previous_winch_action, nullptr);
    if (active_session == this) active_session = nullptr;
}

// What endwin() would send, for the signal handler that cannot call it.
std::string curses_session::end_sequence() const {
    std::string bytes;
    if (xterm_mouse_) bytes += mouse_off;
    for (const char* name : {"sgr0", "Se", "cnorm", "rmkx"})
        bytes += screen_.capability(name);
    std::string exit_full_screen = screen_.capability("rmcup");
    if (exit_full_screen.empty()) {
        // No separate full-screen buffer: leave the cursor below what was drawn.
        std::string move = screen_.capability("cup");
        if (!move.empty()) bytes += tiparm(move.c_str(), LINES - 1, 0);
        bytes += "\r\n";
    }
    bytes += exit_full_screen;
    return bytes;
}

int curses_session::input_fd() const {
    return STDIN_FILENO;
}

int curses_session::wake_fd() const {
    return wake_pipe[0];
}

bool curses_session::resize_pending() const {
    return resized != 0;
}

void curses_session::check_resize() {
    if (!resized || closed_) return;
    resized = 0;
    drain_wake_pipe();
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        screen_.make_current();
        resize_term(size.ws_row, size.ws_col);
    }
    if (on_resize_) on_resize_();
}

bool curses_session::too_small() const {
    return LINES < screen_rows || COLS < screen_cols;
}

int curses_session::rows() const {
    return LINES;
}

int curses_session::cols() const {
    return COLS;
}

void curses_session::flush_ncurses_output() {
    screen_.make_current();
    delay_output(0);  // a pause of no time, after which ncurses writes what it holds
}

void curses_session::flush_output() {
    std::size_t sent = 0;
    while (sent < pending_output_.size()) {
        ssize_t written =
            write(STDOUT_FILENO, pending_output_.data() + sent, pending_output_.size() - sent);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Output left non-blocking by another program: wait for the terminal to take more.
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&out, 1, output_patience_ms) > 0) continue;
        }
        if (written <= 0) break;  // the terminal has gone away: the hang-up ends the program
        sent += std::size_t(written);
    }
    pending_output_.clear();
}

}  // namespace platform
