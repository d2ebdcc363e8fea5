#pragma once
// The headless driver: runs kit code or the whole program in-process, on its own thread, in a
// fresh temporary directory, with every platform service faked. A test types keys, the
// program runs until it waits for a key with nothing left to read, and the test then checks
// the screen, the files and the printed bytes.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "harness/fakes.h"
#include "kit/kit.h"
#include "support/temp_directory.h"

namespace harness {

// The PC key code of a printable character on a US keyboard ('c' -> 0x2E63).
kit::key_code key_for(char ch);

struct session_options {
    bool mouse_present = false;
    // Files (name, bytes) written into the fresh directory before the program starts: what
    // an earlier run left behind.
    std::vector<std::pair<std::string, std::string>> files = {};
    // Printer ports and a clock in place of the fake ones (the benchmarks print to real files
    // and count frames against real time).
    platform::printer_ports* printers = nullptr;
    platform::clock* time = nullptr;
};

class session {
  public:
    // Resets the kit and the program state, makes a fresh temporary directory current and
    // starts `program` on the program thread; returns when the program first settles (waits
    // for a key with no scripted input left) or ends.
    explicit session(std::function<int()> program, session_options options = {});
    // Ends the run: a program still waiting for a key is unwound; the directory is removed.
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // Queue keys (or text typed as keys) and let the program run until it settles again.
    void press(kit::key_code key);
    void press(std::initializer_list<kit::key_code> keys);
    void type(std::string_view text);
    void mouse(const platform::mouse_report& report);
    // Queue without running (several inputs before the program looks).
    void queue(kit::key_code key);
    // Let the program run until it settles (after queue()).
    void settle();

    bool finished() const;
    int exit_code() const;

    // The screen as the terminal shows it now.
    platform::screen_cell cell(int row, int col) const;
    std::uint8_t attr(int row, int col) const;
    // Code page 437 bytes of `length` cells from (row, col).
    std::string text(int row, int col, int length) const;
    std::string row_text(int row) const;
    // True when a row of the screen holds the text.
    bool shows(const std::string& text) const;
    // True when every cell of the rectangle has the attribute.
    bool rect_has_attr(int top, int left, int bottom, int right, std::uint8_t attr) const;
    // The whole screen as readable text (box characters as Unicode), for failure messages.
    std::string dump() const;
    int cursor_row() const;
    int cursor_col() const;

    // Files in the session's directory.
    std::filesystem::path dir() const;
    std::string read_file(const std::string& name) const;
    void write_file(const std::string& name, std::string_view bytes) const;
    bool file_exists(const std::string& name) const;

    fake_terminal& terminal();
    fake_input& input();
    fake_clock& clock();
    fake_speaker& speaker();
    fake_printers& printers();
    fake_commands& commands();
    fake_drives& drives();

  private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

// The same fakes and a fresh temporary directory, with the kit started on the calling thread
// and no program thread: for tests and benchmarks that call the program's functions
// directly. Keys for any key wait must be queued before it (a wait with nothing queued
// unwinds with harness::run_aborted).
class workspace : public fake_platform {
  public:
    workspace();
    ~workspace();
    workspace(const workspace&) = delete;
    workspace& operator=(const workspace&) = delete;

    std::filesystem::path dir() const { return dir_.path(); }
    std::string read_file(const std::string& name) const;
    void write_file(const std::string& name, std::string_view bytes) const;
    // The screen as the kit holds it now (not only what was last sent to the terminal).
    std::string text(int row, int col, int length) const;
    std::uint8_t attr(int row, int col) const;

  private:
    std::filesystem::path previous_dir_;  // made current again before the directory goes
    support::temp_directory dir_;
};

}  // namespace harness
