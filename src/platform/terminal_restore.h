#pragma once
// Puts the terminal back the way the user had it when the program ends in a way that skips
// the normal clean-up: a fatal error, or a signal that ends it (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT). Everything here that runs inside a signal handler is async-signal-safe.
#include <string>

namespace platform::terminal_restore {

// Remembers the terminal's settings now (before full-screen mode changes them), so that they
// can be put back.
bool save_settings(int tty_fd);
// The bytes that end full-screen mode, written to `out_fd` when the terminal is restored.
void set_end_sequence(int out_fd, const std::string& bytes);
// The console whose speaker must be silenced on the way out (-1: none).
void set_speaker(int fd);
// From now on the terminal is in full-screen mode and must be put back on the way out.
void arm();
// Full-screen mode has ended the normal way: nothing left to put back.
void disarm();
// Silences the speaker and, when armed, writes the end sequence and puts the saved settings
// back. Safe inside a signal handler.
void restore_now();

// Installs the handlers that restore the terminal and then end the program as the signal
// would have; remove puts the earlier handlers back.
void install_signal_handlers();
void remove_signal_handlers();

// Holds back the signals that come from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH)
// while full-screen mode and the way out of it are being set up together; a signal that
// arrives meanwhile is handled when they are let through again.
void hold_signals();
void release_signals();

}  // namespace platform::terminal_restore
