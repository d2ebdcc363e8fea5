/*
 * Plays the screen, input, clock, speaker, printers, commands and drives in memory, so that a test
 * can script what the program meets and read back what it did. The program reaches them through
 * the table of pointers that fake_platform fills. Apart from the drives, which move the real
 * current directory of the process, the devices keep their state under a mutex, and callbacks or
 * calls to another locking method wait until it is released. Time passes only when the clock is
 * told to advance, and a wait with no input left goes to the test's callback or ends the run.
 */
#include "harness/fakes.h"

#include <filesystem>

#include "harness/run_aborted.h"

namespace harness {

void fake_terminal::present(const platform::screen_frame& frame) {
    {
        std::lock_guard lock(mutex_);
        frame_ = frame;
        ++frames_;
    }
    // Called with the lock released, so that the callback may ask for last_frame() or
    // frames_presented(), which take the same mutex; both already include this frame.
    if (on_present) on_present(frame);
}

void fake_terminal::bell() {
    std::lock_guard lock(mutex_);
    ++bells_;
}

void fake_terminal::console_message(const std::string& text) {
    std::lock_guard lock(mutex_);
    console_ += text;
}

std::string fake_terminal::console_text() const {
    std::lock_guard lock(mutex_);
    return console_;
}

platform::screen_frame fake_terminal::last_frame() const {
    std::lock_guard lock(mutex_);
    return frame_;
}

int fake_terminal::bells() const {
    std::lock_guard lock(mutex_);
    return bells_;
}

int fake_terminal::frames_presented() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::optional<platform::input_event> fake_input::poll() {
    // Checked before the queue, so an aborted run unwinds even with events still waiting.
    if (aborting) throw run_aborted{};
    std::lock_guard lock(mutex_);
    if (events_.empty()) return std::nullopt;
    platform::input_event event = events_.front();
    events_.pop_front();
    return event;
}

// Does not sleep: the timeout is only noted for last_wait_ms(). Waits that return at once because
// an event is queued are counted too.
void fake_input::wait(int timeout_ms) {
    if (aborting) throw run_aborted{};
    {
        std::lock_guard lock(mutex_);
        ++waits_;
        last_wait_ms_ = timeout_ms;
        if (!events_.empty()) return;
    }
    if (on_idle_wait) {
        // The lock is released by now, so the callback can push the next key or mouse event.
        on_idle_wait();
    } else {
        throw run_aborted{};  // nobody will ever type: the test forgot a key
    }
}

int fake_input::shift_state() {
    std::lock_guard lock(mutex_);
    ++shift_looks_;
    // A pending change takes effect on the look that reaches its number. After
    // set_shift_state_from_look(3, 1), looks 1 and 2 give the old bits, look 3 gives 1, and later
    // looks keep it; 0 means that no change is pending.
    if (later_shift_look_ != 0 && shift_looks_ >= later_shift_look_) {
        shift_state_ = later_shift_state_;
        later_shift_look_ = 0;
    }
    return shift_state_;
}

void fake_input::set_shift_state_from_look(int look, int bits) {
    std::lock_guard lock(mutex_);
    // Looks are counted afresh from this call, whatever went before.
    shift_looks_ = 0;
    later_shift_look_ = look;
    later_shift_state_ = bits;
}

void fake_input::push_key(platform::key_code key) {
    std::lock_guard lock(mutex_);
    platform::input_event event;
    event.key = key;
    events_.push_back(event);
}

void fake_input::push_mouse(const platform::mouse_report& report) {
    std::lock_guard lock(mutex_);
    platform::input_event event;
    event.type = platform::input_event::kind::mouse;
    event.mouse = report;
    events_.push_back(event);
}

int fake_input::last_wait_ms() const {
    std::lock_guard lock(mutex_);
    return last_wait_ms_;
}

int fake_input::waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
}

bool fake_input::empty() const {
    std::lock_guard lock(mutex_);
    return events_.empty();
}

platform::date_time fake_clock::now() {
    std::lock_guard lock(mutex_);
    return now_;
}

std::int64_t fake_clock::monotonic_ms() {
    std::lock_guard lock(mutex_);
    return ms_;
}

// Moves the date and time only; monotonic_ms() does not jump with it.
void fake_clock::set(const platform::date_time& when) {
    std::lock_guard lock(mutex_);
    now_ = when;
}

// Moves both clocks, carrying from hundredths up to hours. From 23:59:59.50, 750 ms makes 125
// hundredths: 25 stay, and the carried second, minute and hour roll over to 00:00:00.25.
void fake_clock::advance_ms(std::int64_t ms) {
    std::lock_guard lock(mutex_);
    ms_ += ms;
    std::int64_t hundredths = now_.hundredth + ms / 10;
    now_.hundredth = int(hundredths % 100);
    std::int64_t seconds = now_.second + hundredths / 100;
    now_.second = int(seconds % 60);
    std::int64_t minutes = now_.minute + seconds / 60;
    now_.minute = int(minutes % 60);
    now_.hour = int((now_.hour + minutes / 60) % 24);
}

void fake_speaker::tone_on(int frequency_hz) {
    std::lock_guard lock(mutex_);
    events_.push_back("on " + std::to_string(frequency_hz));
}

void fake_speaker::tone_off() {
    std::lock_guard lock(mutex_);
    events_.push_back("off");
}

// Logs the wait and moves the fake clock by as much, so a tune takes its time on that clock
// without holding up the test. The speaker's lock is dropped before the clock takes its own.
void fake_speaker::wait_ms(int ms) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back("wait " + std::to_string(ms));
    }
    clock_.advance_ms(ms);
}

std::vector<std::string> fake_speaker::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::uint8_t fake_printers::status(int port) {
    std::lock_guard lock(mutex_);
    return (port == 0 || port == 1) ? status_[port] : platform::printer_io_error;
}

// The byte is recorded whatever status the port is set to return; a port other than 0 or 1 records
// nothing.
std::uint8_t fake_printers::write(int port, std::uint8_t byte) {
    std::lock_guard lock(mutex_);
    if (port != 0 && port != 1) return platform::printer_io_error;
    ports_[port] += char(byte);
    return status_[port];
}

void fake_printers::write_standard(std::uint8_t byte) {
    std::lock_guard lock(mutex_);
    standard_ += char(byte);
    // Kept beside the joined stream so that a test can tell how the bytes came: three calls here
    // leave three pieces, one block of three bytes leaves one.
    standard_pieces_.emplace_back(1, char(byte));
}

void fake_printers::write_standard_bytes(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    standard_ += bytes;
    standard_pieces_.emplace_back(bytes);
}

// While refusing, takes the set number of bytes first. With set_standard_refusing(true, 2) two
// bytes go through, and the third returns false, is counted and leaves no trace in the output.
bool fake_printers::offer_standard(std::uint8_t byte) {
    {
        std::lock_guard lock(mutex_);
        if (standard_refusing_ && standard_taking_first_ == 0) {
            ++standard_refusals_;
            return false;
        }
        if (standard_refusing_) --standard_taking_first_;
    }
    // Outside the block above because write_standard() locks the same mutex.
    write_standard(byte);
    return true;
}

void fake_printers::set_standard_refusing(bool refusing, int taking_first) {
    std::lock_guard lock(mutex_);
    standard_refusing_ = refusing;
    standard_taking_first_ = taking_first;
}

int fake_printers::standard_refusals() const {
    std::lock_guard lock(mutex_);
    return standard_refusals_;
}

std::vector<std::string> fake_printers::standard_pieces() const {
    std::lock_guard lock(mutex_);
    return standard_pieces_;
}

std::string fake_printers::port_bytes(int port) const {
    std::lock_guard lock(mutex_);
    return (port == 0 || port == 1) ? ports_[port] : std::string{};
}

std::string fake_printers::standard_bytes() const {
    std::lock_guard lock(mutex_);
    return standard_;
}

void fake_printers::set_status(int port, std::uint8_t status) {
    std::lock_guard lock(mutex_);
    if (port == 0 || port == 1) status_[port] = status;
}

platform::command_result fake_commands::run(const std::vector<std::string>& argv,
                                            const std::function<void(const std::string&)>& output) {
    std::string text;
    platform::command_result result;
    {
        std::lock_guard lock(mutex_);
        // Recorded even when the command is set not to start.
        runs_.push_back(argv);
        result.started = starts_;
        result.exit_status = exit_status_;
        text = output_;
    }
    // The text was copied under the lock, so the callback runs without it and gets all the output
    // in one piece.
    if (result.started && !text.empty() && output) output(text);
    return result;
}

std::vector<std::vector<std::string>> fake_commands::runs() const {
    std::lock_guard lock(mutex_);
    return runs_;
}

void fake_commands::set_behaviour(bool starts, std::string output, int exit_status) {
    std::lock_guard lock(mutex_);
    starts_ = starts;
    output_ = std::move(output);
    exit_status_ = exit_status;
}

platform::services fake_platform::services() {
    // The table points into this object, which must outlive its use.
    platform::services table;
    table.screen = &terminal;
    table.input = &input;
    table.time = &clock;
    table.sound = &speaker;
    table.printers = &printers;
    table.commands = &commands;
    table.disks = &drives;
    return table;
}

namespace fs = std::filesystem;

int fake_drives::count() {
    return roots_.empty() ? 1 : int(roots_.size());
}

int fake_drives::current() {
    return current_;
}

bool fake_drives::set_current(int drive) {
    // Without roots there is just drive 0, and choosing it changes nothing.
    if (roots_.empty()) return drive == 0;
    if (drive < 0 || drive >= int(roots_.size())) return false;
    std::error_code error;
    fs::current_path(current_dirs_[std::size_t(drive)], error);
    if (error) return false;
    // Set only once the directory change has worked, so a failure leaves the old drive current.
    current_ = drive;
    return true;
}

std::string fake_drives::current_directory() {
    std::error_code error;
    return fs::current_path(error).string();
}

bool fake_drives::set_current_directory(const std::string& path) {
    std::error_code error;
    fs::current_path(path, error);
    if (error) return false;
    // Read back as a full path, so that a relative "sub" is found again when set_current() returns
    // to this drive.
    if (!roots_.empty()) current_dirs_[std::size_t(current_)] = fs::current_path(error).string();
    return true;
}

void fake_drives::set_roots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    // Copied from the member, as the parameter has been moved from. Every drive starts at its
    // root, but the process changes directory only at the next set_current().
    current_dirs_ = roots_;
    current_ = 0;
}

}  // namespace harness
