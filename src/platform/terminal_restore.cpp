/*
 * Holds in static storage what is needed to undo full-screen mode, for use by normal code and by a
 * signal handler. save_settings, set_end_sequence and set_speaker fill that storage, and arm says
 * that there is something to undo. restore_now silences the speaker and, if armed, clears the flag
 * before it writes the end bytes and puts the settings back, so one arm gives one restore. An
 * ending signal runs restore_now and is then raised again.
 */
#include "platform/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

#include "platform/linux_console.h"

namespace platform::terminal_restore {

namespace {

constexpr int ending_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL, SIGABRT};
constexpr int signal_count = int(std::size(ending_signals));

// Plain static storage only: the signal handler reads it.
termios saved_settings{};
int saved_tty_fd = -1;
int end_fd = -1;
char end_bytes[1024];
std::size_t end_length = 0;
volatile std::sig_atomic_t speaker_fd = -1;
volatile std::sig_atomic_t armed = 0;

constexpr int outside_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH};

// Entry i holds the earlier action for ending_signals[i], so installing and removing must use the
// same index.
struct sigaction previous_actions[signal_count];
bool handlers_installed = false;

void write_all(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        // write may take only part of the bytes: when 100 of 300 are taken, the loop goes on with
        // the other 200.
        ssize_t written = write(fd, data, length);
        if (written <= 0) return;  // the terminal may already be gone (SIGHUP)
        data += written;
        length -= std::size_t(written);
    }
}

void on_ending_signal(int signal_number) {
    // The interrupted code may be about to look at errno, which the calls in restore_now can
    // change.
    int saved_errno = errno;
    restore_now();
    errno = saved_errno;
    // The handler was reset to the default on entry (SA_RESETHAND): this ends the program as
    // the signal would have, once the handler returns.
    raise(signal_number);
}

}  // namespace

bool save_settings(int tty_fd) {
    if (tcgetattr(tty_fd, &saved_settings) != 0) return false;
    saved_tty_fd = tty_fd;
    return true;
}

void set_end_sequence(int out_fd, const std::string& bytes) {
    end_fd = out_fd;
    end_length = std::min(bytes.size(), sizeof end_bytes);
    std::memcpy(end_bytes, bytes.data(), end_length);
}

void set_speaker(int fd) {
    speaker_fd = fd;
}

void arm() {
    armed = 1;
}

void disarm() {
    armed = 0;
}

void restore_now() {
    if (speaker_fd >= 0) console_tone(speaker_fd, 0);
    if (!armed) return;
    armed = 0;
    if (end_fd >= 0) write_all(end_fd, end_bytes, end_length);
    if (saved_tty_fd >= 0) tcsetattr(saved_tty_fd, TCSANOW, &saved_settings);
}

void install_signal_handlers() {
    // A second install would record on_ending_signal itself as the earlier action, and the real
    // earlier handlers would be lost.
    if (handlers_installed) return;
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < signal_count; ++i) {
        sigaction(ending_signals[i], &action, &previous_actions[i]);
    }
    handlers_installed = true;
}

void remove_signal_handlers() {
    if (!handlers_installed) return;
    for (int i = 0; i < signal_count; ++i) {
        sigaction(ending_signals[i], &previous_actions[i], nullptr);
    }
    handlers_installed = false;
}

namespace {

sigset_t outside_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : outside_signals)
        sigaddset(&set, number);
    return set;
}

}  // namespace

void hold_signals() {
    sigset_t set = outside_signal_set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void release_signals() {
    sigset_t set = outside_signal_set();
    // Unblocks the signals whatever the mask was before hold_signals, so holds do not nest: the
    // first release ends them.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace platform::terminal_restore
