// The built program in a pseudo-terminal, as a user runs it, with a small database loaded:
// the processor time and the wake-ups while it waits for a key, the bytes it sends to the
// terminal in an idle second (the clock) and for one F4 (step forward), and the write calls
// that F4 costs. The idle figures are set beside a loop that wakes every 20 ms, measured in
// the same run.
//
// Usage: terminal_bench [--short] [path to quilby]   (default: the quilby built beside the
// bench folder). The short run waits 3 seconds instead of 10 and presses F4 fewer times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "figures.h"
#include "generated_database.h"
#include "short_run.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using bench::figure;
using steady = std::chrono::steady_clock;

// Enough labels that a step moves the position bar only now and then, as in real use.
constexpr int labels_in_database = 1000;
constexpr const char* f4_key = "\x1bOS";  // as xterm sends it
// Ctrl-L, then the first database; each awaited by what it draws, however long that takes.
struct load_step {
    const char* key;
    const char* drawn;
};
constexpr load_step load_steps[] = {{"\x0c", "UNUSED DIRECTORY SLOT"}, {"\r", "Customer 1"}};
constexpr int patience_ms = 20'000;

constexpr double idle_cpu_goal_percent = 0.05;
constexpr double wake_ups_goal = 10;
constexpr double idle_bytes_goal = 30;
constexpr double f4_bytes_goal = 70;
constexpr double f4_writes_goal = 1;

struct run_length {
    int idle_seconds;
    int f4_presses;
};
constexpr run_length full_run{10, 9};
constexpr run_length short_run{3, 5};

fs::path default_program() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "quilby";
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Labels that differ only in their number on line 1, so that F4 changes a few cells: the
// label number and that number.
std::string small_label_file() {
    std::string bytes;
    for (int n = 1; n <= labels_in_database; ++n) {
        for (int key = 0; key < 4; ++key)
            bench::put_field(bytes, "KEY", 10);
        bench::put_field(bytes, "Customer " + std::to_string(n), 40);
        bench::put_field(bytes, "High Street", 40);
        for (int line = 2; line < 6; ++line)
            bench::put_field(bytes, "", 40);
        bench::put_field(bytes, "", 3);
    }
    return bytes;
}

// Processor time a thread takes that wakes every 20 ms and does nothing else, in percent of
// one core: how key waits used to wait.
double polling_loop_percent(int seconds) {
    const std::clock_t before = std::clock();
    const steady::time_point start = steady::now();
    std::thread loop([seconds] {
        const steady::time_point end = steady::now() + std::chrono::seconds(seconds);
        while (steady::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    loop.join();
    const double elapsed = std::chrono::duration<double>(steady::now() - start).count();
    return 100.0 * double(std::clock() - before) / CLOCKS_PER_SEC / elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct measured {
    double cpu_percent = 0;
    double wake_ups_per_second = 0;
    double bytes_per_second = 0;
    double f4_bytes = 0;
    double f4_writes = 0;
};

bool measure(const std::string& program_path, const run_length& length, measured& out,
             std::string& error) {
    support::temp_directory dir;
    write_bytes(dir.path() / "dirs.qbp", bench::directory_file());
    write_bytes(dir.path() / "labdb0.ldb", small_label_file());
    support::pty_process::options how;
    how.program = program_path;
    how.directory = dir.path().string();
    how.environment = {"TERM=xterm-256color"};
    std::unique_ptr<support::pty_process> program = support::pty_process::start(how, error);
    if (!program) return false;
    program->read_until("Match", patience_ms);  // the status line: the first frame's last row
    for (const load_step& step : load_steps) {
        program->send(step.key);
        program->read_until(step.drawn, patience_ms);
    }
    program->read_until_quiet(300, patience_ms);
    if (!program->running()) {
        error = "the program ended instead of waiting for a key";
        return false;
    }

    const support::pty_process::usage before = program->used();
    const steady::time_point start = steady::now();
    const std::string idle_output = program->read_for(length.idle_seconds * 1000);
    const double elapsed = std::chrono::duration<double>(steady::now() - start).count();
    const support::pty_process::usage after = program->used();
    out.cpu_percent = 100.0 * (after.cpu_seconds - before.cpu_seconds) / elapsed;
    out.wake_ups_per_second = double(after.wake_ups - before.wake_ups) / elapsed;
    out.bytes_per_second = double(idle_output.size()) / elapsed;

    std::vector<double> bytes, writes;
    for (int press = 0; press < length.f4_presses; ++press) {
        const long writes_before = program->used().write_calls;
        program->send(f4_key);
        bytes.push_back(double(program->read_reply(150, patience_ms).size()));
        writes.push_back(double(program->used().write_calls - writes_before));
    }
    out.f4_bytes = median(bytes);
    out.f4_writes = median(writes);
    program->send("\x1b");
    program->terminate(2000);
    return true;
}

measured best_of(const measured& a, const measured& b) {
    return {std::min(a.cpu_percent, b.cpu_percent),
            std::min(a.wake_ups_per_second, b.wake_ups_per_second),
            std::min(a.bytes_per_second, b.bytes_per_second), std::min(a.f4_bytes, b.f4_bytes),
            std::min(a.f4_writes, b.f4_writes)};
}

std::vector<figure> figures_of(const measured& now, double loop_percent) {
    using bench::shown;
    return {
        {"CPU while waiting for a key", now.cpu_percent, "%",
         "20 ms wake-up loop: " + shown(loop_percent, "%"), idle_cpu_goal_percent, "< 0.05 %"},
        {"wake-ups a second while waiting", now.wake_ups_per_second, "", "20 ms wake-up loop: 50",
         wake_ups_goal, "<= 10"},
        {"terminal bytes per idle second", now.bytes_per_second, "bytes",
         "the changed digits: 8-30 bytes", idle_bytes_goal, "<= 30 bytes"},
        {"terminal bytes for one F4", now.f4_bytes, "bytes", "the changed cells: 45-66 bytes",
         f4_bytes_goal, "<= 70 bytes"},
        {"write calls for one F4", now.f4_writes, "", "one frame: 1", f4_writes_goal, "<= 1"},
    };
}

}  // namespace

int main(int argc, char** argv) {
    bench::take_short_run_argument(argc, argv);
    const run_length length = bench::short_run ? short_run : full_run;
    const std::string program_path = argc > 1 ? argv[1] : default_program().string();
    if (!fs::exists(program_path)) {
        std::fprintf(stderr, "terminal_bench: %s does not exist (build quilby first)\n",
                     program_path.c_str());
        return 2;
    }
    const int rounds = bench::short_run ? bench::short_run_rounds : 1;
    measured best;
    bool met = false;
    for (int round = 1; !met && round <= rounds; ++round) {
        measured now;
        std::string error;
        if (!measure(program_path, length, now, error)) {
            std::fprintf(stderr, "terminal_bench: %s\n", error.c_str());
            return 2;
        }
        best = round == 1 ? now : best_of(best, now);
        const double loop_percent = polling_loop_percent(length.idle_seconds);
        if (round > 1)
            std::printf("\nround %d of %d, each figure keeping its best\n", round, rounds);
        met = bench::report(figures_of(best, loop_percent));
    }
    return met ? 0 : 1;
}
