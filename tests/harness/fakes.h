#pragma once
// Fakes of every platform service, for running the kit and the program without a terminal.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace harness {

class fake_terminal : public platform::terminal {
  public:
    void present(const platform::screen_frame& frame) override;
    void bell() override;
    void console_message(const std::string& text) override;
    platform::screen_frame last_frame() const;
    std::string console_text() const;
    int bells() const;
    int frames_presented() const;
    // Called on the program's thread with each frame as it is presented: for tests that look
    // at the frames between two settles. Set it while the program is settled.
    std::function<void(const platform::screen_frame&)> on_present;

  private:
    mutable std::mutex mutex_;
    platform::screen_frame frame_{};
    int bells_ = 0;
    int frames_ = 0;
    std::string console_;
};

// Scripted input. `wait` is where the program settles: the harness hooks it to hand control
// back to the test while no scripted input is left.
class fake_input : public platform::input_source {
  public:
    std::optional<platform::input_event> poll() override;
    void wait(int timeout_ms) override;
    int shift_state() override;
    bool mouse_present() override { return mouse_present_; }
    void enable_mouse(bool on) override { mouse_enabled_ = on; }

    void push_key(platform::key_code key);
    void push_mouse(const platform::mouse_report& report);
    bool empty() const;
    void set_shift_state(int bits) { shift_state_ = bits; }
    // From the program's `look`-th look at the Shift keys on (counted from 1 after this call),
    // they read as `bits`: for holding keys down while a run goes on without the test.
    void set_shift_state_from_look(int look, int bits);
    void set_mouse_present(bool present) { mouse_present_ = present; }
    bool mouse_enabled() const { return mouse_enabled_; }
    // Called by wait() when no scripted input is left.
    std::function<void()> on_idle_wait;
    int waits() const;
    // How long the last wait was asked to sleep at most.
    int last_wait_ms() const;
    // Set when the test is done with the run: the next poll or wait unwinds the program.
    std::atomic<bool> aborting{false};

  private:
    mutable std::mutex mutex_;
    std::deque<platform::input_event> events_;
    int shift_state_ = 0;
    int shift_looks_ = 0;
    int later_shift_look_ = 0;  // 0: no change scripted
    int later_shift_state_ = 0;
    bool mouse_present_ = false;
    bool mouse_enabled_ = false;
    int waits_ = 0;
    int last_wait_ms_ = 0;
};

class fake_clock : public platform::clock {
  public:
    platform::date_time now() override;
    std::int64_t monotonic_ms() override;
    void set(const platform::date_time& when);
    void advance_ms(std::int64_t ms);

  private:
    mutable std::mutex mutex_;
    platform::date_time now_{2026, 12, 22, 13, 45, 30, 0};
    std::int64_t ms_ = 0;
};

class fake_speaker : public platform::speaker {
  public:
    explicit fake_speaker(fake_clock& clock) : clock_(clock) {}
    void tone_on(int frequency_hz) override;
    void tone_off() override;
    void wait_ms(int ms) override;
    // "on <hz>", "off", "wait <ms>" in the order they happened.
    std::vector<std::string> events() const;

  private:
    fake_clock& clock_;
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

class fake_printers : public platform::printer_ports {
  public:
    std::uint8_t status(int port) override;
    std::uint8_t write(int port, std::uint8_t byte) override;
    // The status is what the test sets, whatever was written.
    bool takes_blocks(int) override { return true; }
    void write_standard(std::uint8_t byte) override;
    void write_standard_bytes(std::string_view bytes) override;
    // Takes the byte as write_standard does, unless the test has the device refuse bytes.
    bool offer_standard(std::uint8_t byte) override;
    // While set, the standard device takes no offered byte (a printer that stays busy), once
    // it has taken the next `taking_first` offers.
    void set_standard_refusing(bool refusing, int taking_first = 0);
    // Offers the standard device refused.
    int standard_refusals() const;
    // Bytes sent to port 0 or 1, and to the standard device.
    std::string port_bytes(int port) const;
    std::string standard_bytes() const;
    // The pieces the standard device was handed, one a call, in order.
    std::vector<std::string> standard_pieces() const;
    void set_status(int port, std::uint8_t status);

  private:
    mutable std::mutex mutex_;
    std::string ports_[2];
    std::string standard_;
    std::vector<std::string> standard_pieces_;
    bool standard_refusing_ = false;
    int standard_taking_first_ = 0;
    int standard_refusals_ = 0;
    std::uint8_t status_[2] = {platform::printer_not_busy | platform::printer_selected,
                               platform::printer_not_busy | platform::printer_selected};
};

class fake_commands : public platform::command_runner {
  public:
    platform::command_result run(const std::vector<std::string>& argv,
                                 const std::function<void(const std::string&)>& output) override;
    std::vector<std::vector<std::string>> runs() const;
    // What the next runs do: whether the command starts, and what it prints.
    void set_behaviour(bool starts, std::string output = {}, int exit_status = 0);

  private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::string>> runs_;
    bool starts_ = true;
    std::string output_;
    int exit_status_ = 0;
};

// Drives over real directories: drive 0 is the test's temporary directory unless others are
// given.
class fake_drives : public platform::drives {
  public:
    int count() override;
    int current() override;
    bool set_current(int drive) override;
    std::string current_directory() override;
    bool set_current_directory(const std::string& path) override;
    // Replaces the drive list with these root directories (each drive starts at its root).
    void set_roots(std::vector<std::string> roots);

  private:
    std::vector<std::string> roots_;
    std::vector<std::string> current_dirs_;
    int current_ = 0;
};

// One fake of every service, and the table the kit is started with.
struct fake_platform {
    fake_terminal terminal;
    fake_input input;
    fake_clock clock;
    fake_speaker speaker{clock};
    fake_printers printers;
    fake_commands commands;
    fake_drives drives;

    platform::services services();
};

}  // namespace harness
