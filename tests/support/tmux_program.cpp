/*
 * Drives a program inside tmux by running tmux client commands through the shell, all aimed at the
 * server behind this object's socket. The pane's shell writes the program's exit status to a file
 * when it ends, and ended() and exit_status() watch that file instead of asking tmux. screen() and
 * cursor() pass their answers through short-lived files beside the socket.
 */
#include "support/tmux_program.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/file_bytes.h"

namespace support {

namespace fs = std::filesystem;

namespace {

// Makes one shell word of any text: a quote inside closes the string, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

}  // namespace

bool eventually(const std::function<bool()>& condition, int seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < limit) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the limit, for a condition that came true during the final sleep.
    return condition();
}

bool tmux_program::available() {
    return std::system("tmux -V > /dev/null 2>&1") == 0;
}

namespace {

// Each run has a socket (so a server of its own) and a status file of its own, so that a run
// started right after another in the same directory never meets the one before.
std::string run_suffix() {
    static std::atomic<int> runs{0};
    const std::string run = std::to_string(++runs);
    return "." + run;
}

}  // namespace

// Each member is built from earlier ones, so their order in the class matters. For the directory
// /tmp/a, the first run in a process gets /tmp/a.1.tmux and /tmp/a.1.tmux.status.
tmux_program::tmux_program(fs::path dir)
    : dir_(std::move(dir)),
      socket_(dir_.string() + run_suffix() + ".tmux"),
      status_(socket_.string() + ".status"),
      command_("tmux -u -f /dev/null -S " + quoted(socket_.string())) {}

tmux_program::~tmux_program() {
    tmux("kill-server");
    std::error_code error;
    fs::remove(socket_, error);
    fs::remove(status_, error);
}

int tmux_program::tmux(const std::string& arguments) const {
    return std::system((command_ + " " + arguments + " > /dev/null 2>&1").c_str());
}

bool tmux_program::start(const std::string& binary, const std::vector<std::string>& environment) {
    std::string settings = "LANG=C.UTF-8 LC_ALL=C.UTF-8";
    for (const std::string& setting : environment) {
        settings += ' ';
        settings += quoted(setting);
    }
    const std::string directory = quoted(dir_.string());
    const std::string command = quoted(binary);
    const std::string status = quoted(status_.string());
    // The parts are quoted for the pane's shell, and the whole once more for the shell that runs
    // tmux. The semicolon lets the status be written however the program ends, and also when the
    // cd fails.
    const std::string program =
        "cd " + directory + " && env " + settings + " " + command + "; echo $? > " + status;
    return tmux("new-session -d -s main -x 80 -y 25 " + quoted(program)) == 0;
}

bool tmux_program::send(const std::string& keys) {
    // The keys go unquoted so that "Enter F2" reaches tmux as two keys; send_text() quotes its
    // text and types it literally.
    return tmux("send-keys -t main " + keys) == 0;
}

bool tmux_program::send_text(const std::string& text) {
    return tmux("send-keys -t main -l " + quoted(text)) == 0;
}

bool tmux_program::press(const std::string& keys, const std::string& text, bool shown) {
    // A text that is already on the screen satisfies the wait at once, so wait for something the
    // key newly brings.
    return send(keys) && eventually([&] { return shows(text) == shown; });
}

std::string tmux_program::screen(bool attributes) {
    const fs::path capture = socket_.string() + ".screen";
    const std::string options = attributes ? " -p -e" : " -p";
    std::system((command_ + " capture-pane" + options + " -t main > " + quoted(capture.string()) +
                 " 2>/dev/null")
                    .c_str());
    std::string text = file_bytes(capture);
    std::error_code error;
    fs::remove(capture, error);
    return text;
}

std::string tmux_program::cursor() {
    const fs::path place = socket_.string() + ".cursor";
    std::system((command_ + " display -p -t main '#{cursor_y},#{cursor_x}' > " +
                 quoted(place.string()) + " 2>/dev/null")
                    .c_str());
    std::string text = file_bytes(place);
    std::error_code error;
    fs::remove(place, error);
    return text;
}

bool tmux_program::ended() const {
    std::error_code error;
    // The shell creates the file before echo writes to it, so an empty file does not yet mean the
    // end.
    return fs::exists(status_, error) && !file_bytes(status_).empty();
}

std::string tmux_program::exit_status() {
    eventually([&] { return ended(); });
    std::string text = file_bytes(status_);
    std::error_code error;
    // The file is gone after this, so ended() turns false again and a second call would wait out
    // the full limit.
    fs::remove(status_, error);
    return text;
}

}  // namespace support
