/*
 * Runs a program on a second thread and makes it take turns with the test's thread, so that the
 * test looks at the screen only while the program is blocked or has ended. The program's turn ends
 * when the fake input's idle hook reports it settled; the test's turn ends when it queues input
 * and resumes the program. Both sides hand over through one phase value guarded by a mutex and a
 * condition variable. Screen queries work on copies of the last presented frame, not on the kit's
 * own screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "harness/harness.h"
#include "harness/run_aborted.h"
#include "platform/cp437.h"
#include "platform/pc_keys.h"
#include "shell/program_state.h"
#include "support/temp_directory.h"

namespace harness {

namespace fs = std::filesystem;

kit::key_code key_for(char ch) {
    return platform::key_for_char(ch);
}

namespace {

// A run that does not settle within this time is stuck (an endless loop in the program).
constexpr auto settle_limit = std::chrono::seconds(60);

void write_bytes(const fs::path& path, std::string_view bytes) {
    // Binary mode keeps the bytes as given, with no newline translation, and an existing file is
    // replaced whole.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A cell of the frame; asking for one off the screen is a mistake in the test, reported as a
// failure instead of reading outside the frame.
platform::screen_cell frame_cell(const platform::screen_frame& frame, int row, int col) {
    if (row < 0 || row >= platform::screen_rows || col < 0 || col >= platform::screen_cols) {
        ADD_FAILURE() << "the test asks for cell " << row << "," << col
                      << ", which is off the screen";
        // ADD_FAILURE records the failure but does not stop the test, so the caller still needs a
        // cell to go on with.
        return {0, 0};
    }
    return frame.at(row, col);
}

}  // namespace

// Everything both threads touch, kept on the heap so that references held by the hook and the
// program thread stay valid. The mutex guards the phase and the exit code. The program thread
// moves the phase to settled or finished, and the test moves it back to running; finished is
// final.
struct session::impl : fake_platform {
    support::temp_directory dir;
    fs::path previous_dir;

    std::thread program_thread;
    std::mutex mutex;
    std::condition_variable changed;
    enum class phase { running, settled, finished } now = phase::running;
    int exit_code = 0;

    // Program thread: the program waits for a key with nothing left to read.
    void settle_and_wait() {
        std::unique_lock lock(mutex);
        now = phase::settled;
        changed.notify_all();
        changed.wait(lock, [&] { return now == phase::running || input.aborting; });
        // Unwinds through the program's own frames to the catch in the thread's function, running
        // destructors on the way and releasing the lock.
        if (input.aborting) throw run_aborted{};
    }

    // Test thread: let the program run until it settles or ends.
    void resume() {
        std::unique_lock lock(mutex);
        if (now == phase::finished) return;
        // Set before waiting: the phase left from the last turn is still settled, which would
        // satisfy the wait below at once.
        now = phase::running;
        changed.notify_all();
        bool done = changed.wait_for(lock, settle_limit, [&] { return now != phase::running; });
        // A thread that is stuck cannot be stopped from outside and joining it would hang, so the
        // whole test binary ends here.
        if (!done) {
            std::fprintf(stderr, "the program did not reach a key wait within the time limit\n");
            std::abort();
        }
    }
};

session::session(std::function<int()> program, session_options options)
    : impl_(std::make_unique<impl>()) {
    impl& s = *impl_;
    s.previous_dir = fs::current_path();
    fs::current_path(s.dir.path());
    s.drives.set_roots({s.dir.path().string()});
    s.input.set_mouse_present(options.mouse_present);
    for (const auto& [name, bytes] : options.files)
        write_bytes(s.dir.path() / name, bytes);
    // The hook must be in place before the thread starts, since the program may settle at any time
    // from then on.
    s.input.on_idle_wait = [&s] { s.settle_and_wait(); };

    shell::reset_state();
    platform::services services = s.services();
    // A replacement takes over only the pointer in the service table. The fake still exists, but
    // the kit is not given it, and the caller's object must outlive the session.
    if (options.printers) services.printers = options.printers;
    if (options.time) services.time = options.time;
    kit::kit_start(services);

    // The callable is moved into the thread's function because the constructor's parameter is gone
    // while the program still runs.
    s.program_thread = std::thread([&s, program = std::move(program)] {
        int code = 0;
        try {
            code = program();
        } catch (const run_aborted&) {
            code = -1;
        } catch (const std::exception& error) {
            // Reported as the test's failure rather than ending every test of the binary.
            ADD_FAILURE() << "the program ended with an exception: " << error.what();
            code = -1;
        }
        // The exit code and the final phase change under one lock, so a test that sees the run
        // finished also sees its code. An unwound or failed run gives -1.
        std::lock_guard lock(s.mutex);
        s.exit_code = code;
        s.now = impl::phase::finished;
        s.changed.notify_all();
    });
    std::unique_lock lock(s.mutex);
    // The phase starts as running, so no resume is needed here; if the program settled before this
    // lock was taken, the condition already holds.
    if (!s.changed.wait_for(lock, settle_limit, [&] { return s.now != impl::phase::running; })) {
        std::fprintf(stderr, "the program did not reach a key wait within the time limit\n");
        std::abort();
    }
}

session::~session() {
    impl& s = *impl_;
    {
        // Holding the mutex keeps the flag from being set between the program's check of it and
        // its going to sleep, where the notification would be lost.
        std::lock_guard lock(s.mutex);
        s.input.aborting = true;
        s.changed.notify_all();
    }
    // The thread uses the fakes and the mutex, so it must end before they are destroyed.
    s.program_thread.join();
    std::error_code error;
    // Leaves the temporary directory before it goes away with the impl; the error_code form keeps
    // a failure from throwing out of the destructor.
    fs::current_path(s.previous_dir, error);
}

void session::press(kit::key_code key) {
    queue(key);
    settle();
}

// All keys are queued before the program runs, so the test sees only the screen after the last
// one.
void session::press(std::initializer_list<kit::key_code> keys) {
    for (kit::key_code key : keys)
        queue(key);
    settle();
}

void session::type(std::string_view text) {
    for (char ch : text)
        queue(key_for(ch));
    settle();
}

void session::mouse(const platform::mouse_report& report) {
    impl_->input.push_mouse(report);
    settle();
}

void session::queue(kit::key_code key) {
    impl_->input.push_key(key);
}

void session::settle() {
    impl_->resume();
}

bool session::finished() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->now == impl::phase::finished;
}

int session::exit_code() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->exit_code;
}

platform::screen_cell session::cell(int row, int col) const {
    return frame_cell(impl_->terminal.last_frame(), row, col);
}

std::uint8_t session::attr(int row, int col) const {
    return cell(row, col).attr;
}

std::string session::text(int row, int col, int length) const {
    platform::screen_frame frame = impl_->terminal.last_frame();
    std::string out;
    // An empty request returns before the position is checked, so it reports nothing even off the
    // screen.
    if (length <= 0) return out;
    out += char(frame_cell(frame, row, col).ch);  // a start off the screen is reported here
    if (row < 0 || row >= platform::screen_rows || col < 0) return out;
    // Text is cut at the right edge without a failure: on 80 columns, five cells from column 78
    // give two characters.
    for (int i = 1; i < length && col + i < platform::screen_cols; ++i)
        out += char(frame.at(row, col + i).ch);
    return out;
}

std::string session::row_text(int row) const {
    return text(row, 0, platform::screen_cols);
}

// Rows are searched one by one as code page 437 bytes, so text that continues on the next row is
// not found.
bool session::shows(const std::string& text) const {
    for (int row = 0; row < platform::screen_rows; ++row) {
        if (row_text(row).find(text) != std::string::npos) return true;
    }
    return false;
}

// Both corners are included, and a rectangle with top below bottom holds no cells and gives true.
bool session::rect_has_attr(int top, int left, int bottom, int right, std::uint8_t attr) const {
    platform::screen_frame frame = impl_->terminal.last_frame();
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            if (frame_cell(frame, row, col).attr != attr) return false;
        }
    }
    return true;
}

std::string session::dump() const {
    platform::screen_frame frame = impl_->terminal.last_frame();
    std::ostringstream out;
    out << "\n    0         1         2         3         4         5         6         7\n";
    out << "    01234567890123456789012345678901234567890123456789012345678901234567890123456789\n";
    for (int row = 0; row < platform::screen_rows; ++row) {
        char label[8];
        // The label is four characters wide, matching the indent of the two ruler lines above.
        std::snprintf(label, sizeof label, "%2d |", row);
        out << label;
        for (int col = 0; col < platform::screen_cols; ++col)
            out << platform::cp437_to_utf8(frame.at(row, col).ch);
        out << "|\n";
    }
    out << "cursor " << frame.cursor_row << "," << frame.cursor_col
        << (frame.cursor_visible ? "" : " (hidden)") << "\n";
    return out.str();
}

int session::cursor_row() const {
    return impl_->terminal.last_frame().cursor_row;
}
int session::cursor_col() const {
    return impl_->terminal.last_frame().cursor_col;
}

fs::path session::dir() const {
    return impl_->dir.path();
}

std::string session::read_file(const std::string& name) const {
    std::ifstream in(impl_->dir.path() / name, std::ios::binary);
    // A missing file reads as an empty string, just like an empty one; file_exists tells them
    // apart.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void session::write_file(const std::string& name, std::string_view bytes) const {
    write_bytes(impl_->dir.path() / name, bytes);
}

bool session::file_exists(const std::string& name) const {
    return fs::exists(impl_->dir.path() / name);
}

fake_terminal& session::terminal() {
    return impl_->terminal;
}
fake_input& session::input() {
    return impl_->input;
}
fake_clock& session::clock() {
    return impl_->clock;
}
fake_speaker& session::speaker() {
    return impl_->speaker;
}
fake_printers& session::printers() {
    return impl_->printers;
}
fake_commands& session::commands() {
    return impl_->commands;
}
fake_drives& session::drives() {
    return impl_->drives;
}

}  // namespace harness
