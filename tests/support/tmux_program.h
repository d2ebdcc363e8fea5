#pragma once
// The built program in a real pseudo-terminal: a detached tmux session of 80 x 25 on a socket
// of its own beside the program's directory, typed into with tmux's key names and read back
// as the text (or the text and colours) a person would see.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace support {

class tmux_program {
  public:
    // False when tmux is not installed; nothing else works then.
    static bool available();

    explicit tmux_program(std::filesystem::path dir);
    ~tmux_program();
    tmux_program(const tmux_program&) = delete;
    tmux_program& operator=(const tmux_program&) = delete;

    // Starts `binary` in the directory with the extra environment settings ("NAME=value").
    bool start(const std::string& binary, const std::vector<std::string>& environment = {});
    // Types keys, each a tmux key name ("Enter", "C-l", "F2") or text.
    bool send(const std::string& keys);
    bool send_text(const std::string& text);
    // The pane's text; with `attributes`, colour changes as escape sequences too.
    std::string screen(bool attributes = false);
    bool shows(const std::string& text) { return screen().find(text) != std::string::npos; }
    // Where the terminal's cursor is, as "row,column\n" from 0, shown or hidden.
    std::string cursor();
    // Types keys and waits until `text` is shown (with `shown` false: until it is gone). Each
    // key's effect is awaited before the next key goes, so that a lone Esc is never read
    // together with it as one Alt key, however busy the machine. False when it never came.
    bool press(const std::string& keys, const std::string& text, bool shown = true);
    // True once the program has ended; its exit status then stands in exit_status().
    bool ended() const;
    // Waits for the program to end and gives its exit status as the shell printed it ("4\n").
    std::string exit_status();

  private:
    int tmux(const std::string& arguments) const;

    std::filesystem::path dir_;
    std::filesystem::path socket_;
    std::filesystem::path status_;
    std::string command_;
};

// Polls until the condition holds; a generous limit keeps a slow machine from failing.
bool eventually(const std::function<bool()>& condition, int seconds = 20);

}  // namespace support
