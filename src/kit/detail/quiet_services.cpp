#include "kit/detail/quiet_services.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace kit::detail {

namespace {

namespace fs = std::filesystem;

class quiet_terminal : public platform::terminal {
  public:
    void present(const platform::screen_frame&) override {}
    void bell() override {}
    void console_message(const std::string&) override {}
};

// No key ever comes; a wait still takes its time, so that a key wait never spins.
class quiet_input : public platform::input_source {
  public:
    std::optional<platform::input_event> poll() override { return std::nullopt; }
    void wait(int timeout_ms) override {
        // Sleeps the full timeout, since no event can arrive to cut it short.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    }
    int shift_state() override { return 0; }
    bool mouse_present() override { return false; }
    void enable_mouse(bool) override {}
};

class quiet_clock : public platform::clock {
  public:
    platform::date_time now() override { return {}; }
    // Two readings always differ by 0, so a loop must not wait for this clock to advance.
    std::int64_t monotonic_ms() override { return 0; }
};

class quiet_speaker : public platform::speaker {
  public:
    void tone_on(int) override {}
    void tone_off() override {}
    // Returns at once, unlike the wait of quiet_input, so a silent tone costs no time.
    void wait_ms(int) override {}
};

// No printer is attached: every port reports an I/O error.
class quiet_printers : public platform::printer_ports {
  public:
    std::uint8_t status(int) override { return platform::printer_io_error; }
    std::uint8_t write(int, std::uint8_t) override { return platform::printer_io_error; }
    void write_standard(std::uint8_t) override {}
};

class quiet_commands : public platform::command_runner {
  public:
    platform::command_result run(const std::vector<std::string>&,
                                 const std::function<void(const std::string&)>&) override {
        // The callback is never called.
        return {};  // not started
    }
};

// Drive A: alone, on the process's current directory.
class quiet_drives : public platform::drives {
  public:
    int count() override { return 1; }
    int current() override { return 0; }
    bool set_current(int drive) override { return drive == 0; }
    std::string current_directory() override {
        std::error_code error;
        // The error_code overload does not throw; on failure the path, and so the string, is
        // empty.
        return fs::current_path(error).string();
    }
    bool set_current_directory(const std::string& path) override {
        std::error_code error;
        // Moves the whole process, so relative paths used elsewhere resolve differently
        // afterwards.
        fs::current_path(path, error);
        return !error;
    }
};

// Each pair of types has its own static object, which lives until the program ends, so the
// returned pointer stays valid. Quiet cannot be deduced and must be named in the call.
template <typename Service, typename Quiet>
Service* or_quiet(Service* given) {
    static Quiet quiet;
    return given ? given : &quiet;
}

}  // namespace

// Given objects are passed on by pointer and stay the caller's, so they must outlive the use of
// the result. A service added to the record needs a line here too, or the given one is lost.
platform::services with_quiet_defaults(const platform::services& given) {
    platform::services full;
    full.screen = or_quiet<platform::terminal, quiet_terminal>(given.screen);
    full.input = or_quiet<platform::input_source, quiet_input>(given.input);
    full.time = or_quiet<platform::clock, quiet_clock>(given.time);
    full.sound = or_quiet<platform::speaker, quiet_speaker>(given.sound);
    full.printers = or_quiet<platform::printer_ports, quiet_printers>(given.printers);
    full.commands = or_quiet<platform::command_runner, quiet_commands>(given.commands);
    full.disks = or_quiet<platform::drives, quiet_drives>(given.disks);
    return full;
}

}  // namespace kit::detail
