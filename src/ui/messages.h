#pragma once
// How the terminal program tells the user that a command cannot go on, and the one shadow of
// its pop-up windows. Every such message goes through refuse: a check that may turn a command
// away returns the message it would show (nullptr when the command may go on) for refused; a
// step that fails tells the user with refuse itself and returns false. What the kit reports
// in its status word and the core in its results becomes a message here, worded by the
// command.

namespace ui {

// Gives the active window the standard shadow of every pop-up window of the program.
void add_shadow();

// Discards every key waiting in the keyboard buffer and stops a macro being played back, so
// that typed-ahead or played-back keys do not answer the message that follows.
void flush_keyboard();

// What a message does to a macro that plays. Most messages stop it (flush_keyboard), so that
// no played key answers them; the import file picker's leave it playing, and its next key
// answers the box.
enum class playing_macro { stopped, goes_on };

// The refusal of a command that cannot go on: the message in an error box, which beeps and
// waits for a key; by default after flush_keyboard.
void refuse(const char* message, playing_macro macro = playing_macro::stopped);
// Refuses with the message when there is one; true when it did.
bool refused(const char* message);

}  // namespace ui
