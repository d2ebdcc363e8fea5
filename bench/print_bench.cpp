// Print all over a generated database of 100,000 labels, through the whole program in the
// headless harness, printing to a plain file through the real printer ports (Normal engine) or
// to the spool file (Background engine); once on the factory settings and once three across at
// width 30 with bold double width on line 1; and once with a serial number on line 2 that is
// written back to its slot for every label. Each job is set beside a plain write of as many
// bytes and a plain read of the label file record by record.
//
// Prints each time as a multiple of the plain read and of the plain write, the frames the
// terminal received per second while a job ran, and fails (exit status 1) when a Normal engine
// job takes 3 s or more or the serial numbers make the job more than twice as slow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "generated_database.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/posix_printer_ports.h"
#include "platform/system_clock.h"
#include "printing/printer_settings_file.h"
#include "shell/program_state.h"

namespace {

namespace keys = kit::keys;
namespace fs = std::filesystem;
using bench::seconds_per_run;

constexpr double normal_job_limit_seconds = 3.0;
constexpr double serial_slowdown_limit = 2.0;
constexpr const char* printer_file = "printer.out";
constexpr const char* spool_file = "to_print.qbx";
constexpr const char* written_file = "written.out";

// The printer ports write to files in the session's directory; the clock is the computer's,
// so that the frames the terminal receives during a job are paced as they are for a user.
std::unique_ptr<platform::posix_printer_ports> ports;
platform::system_clock real_clock;

harness::session& loaded_program() {
    if (!bench::program) {
        ports = std::make_unique<platform::posix_printer_ports>(
            platform::printer_paths{printer_file, "lpt2.out", printer_file});
        harness::session_options options;
        options.printers = ports.get();
        options.time = &real_clock;
        bench::program = std::make_unique<harness::session>(shell::program_main, options);
        harness::session& run = *bench::program;
        run.write_file("dirs.qbp", bench::directory_file());
        run.write_file(bench::label_file_name, bench::generated_label_file([](int n) {
                           return "KEY" + std::to_string(n % 7);
                       }));
        run.press({keys::ctrl_l, keys::enter});
        // The spooled jobs are timed, not fed: the key wait after a job sleeps between its idle
        // passes, as it does with nothing to print, so that the harness sees it settle.
        kit::set_busy_check([] { return false; });
    }
    return *bench::program;
}

struct layout {
    const char* name;
    int across, width;
    const char* line1_style;
};
constexpr layout factory = {"factory settings", 1, 40, "OLNR*"};
constexpr layout three_across = {"3 across, width 30, B+D", 3, 30, "BLDR*"};

void use_layout(const layout& chosen) {
    printing::printer_settings& settings = shell::state().printing.printer_settings;
    settings = printing::default_printer_settings();
    settings.labels_per_line = std::int16_t(chosen.across);
    settings.label_width = std::int16_t(chosen.width);
    std::snprintf(settings.line_styles[1], 8, "%s", chosen.line1_style);
}

void use_serial_numbers(bool on) {
    serial::serial_state& serial = shell::state().serial;
    std::snprintf(serial.serial_definition.mask, sizeof serial.serial_definition.mask, "No. !#");
    serial.serial_definition.mask_line = 2;
    serial.serial_definition.next_value = 1;
    serial.serial_definition.increment = 1;
    serial.print_serial = on;
    serial.serial_defined = on;
    serial.serial_slot = 0;
}

void clear_output(harness::session& run) {
    std::error_code error;
    fs::remove(run.dir() / printer_file, error);
    fs::remove(run.dir() / spool_file, error);
    shell::state().printing.spool_ready = 0;
    shell::state().feed = {};
}

// Bytes each job printed, for the plain write of as many.
std::map<std::string, std::uintmax_t> job_bytes;
// Frames the terminal received per second of each job.
std::map<std::string, double> frames_per_second;

void print_all(benchmark::State& state, const std::string& name, const layout& chosen, int engine,
               bool serial_numbers = false) {
    harness::session& run = loaded_program();
    const char* output = engine == 0 ? printer_file : spool_file;
    double frames = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clear_output(run);
        use_layout(chosen);
        use_serial_numbers(serial_numbers);
        shell::state().printing.print_engine = engine;
        run.press({keys::escape, keys::escape, keys::escape, harness::key_for('p'),
                   harness::key_for('p')});
        const int frames_before = run.terminal().frames_presented();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        run.press(harness::key_for('y'));
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        bench::keep_best(name, elapsed);
        seconds += elapsed;
        frames += run.terminal().frames_presented() - frames_before;
        job_bytes[name] = fs::file_size(run.dir() / output);
    }
    frames_per_second[name] = frames / seconds;
    use_serial_numbers(false);
}

void plain_read(benchmark::State& state) {
    loaded_program();
    bench::timed(state, "plain read", bench::read_label_file_record_by_record);
}

// A plain write of as many bytes as the largest job printed, 64 KiB at a time.
void plain_write(benchmark::State& state) {
    loaded_program();
    std::uintmax_t largest = 0;
    for (const auto& [name, bytes] : job_bytes)
        largest = std::max(largest, bytes);
    const std::string block(64 * 1024, 'x');
    bench::timed(state, "plain write", [&] {
        std::FILE* file = std::fopen(written_file, "wb");
        for (std::uintmax_t left = largest; left > 0;) {
            const std::size_t piece = std::size_t(std::min<std::uintmax_t>(left, block.size()));
            std::fwrite(block.data(), 1, piece, file);
            left -= piece;
        }
        std::fclose(file);
    });
    job_bytes["plain write"] = largest;
    std::remove(written_file);
}

void normal_factory(benchmark::State& state) {
    print_all(state, "Normal, " + std::string(factory.name), factory, 0);
}
void normal_three_across(benchmark::State& state) {
    print_all(state, "Normal, " + std::string(three_across.name), three_across, 0);
}
void background_factory(benchmark::State& state) {
    print_all(state, "Background, " + std::string(factory.name), factory, 1);
}
void background_three_across(benchmark::State& state) {
    print_all(state, "Background, " + std::string(three_across.name), three_across, 1);
}
void normal_serial(benchmark::State& state) {
    print_all(state, "Normal, serial number on line 2", factory, 0, true);
}

#define PRINT_BENCHMARK(name) \
    BENCHMARK(name)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(plain_read)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
PRINT_BENCHMARK(normal_factory);
PRINT_BENCHMARK(normal_three_across);
PRINT_BENCHMARK(background_factory);
PRINT_BENCHMARK(background_three_across);
PRINT_BENCHMARK(normal_serial);
BENCHMARK(plain_write)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints the figures beside their goals; true when every one is met.
bool goals_met() {
    const auto read = seconds_per_run.find("plain read");
    const auto write = seconds_per_run.find("plain write");
    if (read == seconds_per_run.end() || write == seconds_per_run.end()) return true;
    std::printf("\n%d labels: plain read %.1f ms, plain write of %ju bytes %.1f ms\n",
                bench::label_total, read->second * 1000, job_bytes["plain write"],
                write->second * 1000);
    bool within_limits = true;
    for (const auto& [name, seconds] : seconds_per_run) {
        if (name == "plain read" || name == "plain write") continue;
        std::printf("%-36s %8.1f ms %10ju bytes %6.1f x read %6.1f x write %5.1f frames/s\n",
                    name.c_str(), seconds * 1000, job_bytes[name], seconds / read->second,
                    seconds / write->second, frames_per_second[name]);
        if (name.rfind("Normal", 0) == 0 && seconds >= normal_job_limit_seconds)
            within_limits = false;
    }
    const double plain = seconds_per_run["Normal, factory settings"];
    const double serial = seconds_per_run["Normal, serial number on line 2"];
    if (plain > 0 && serial > 0) {
        std::printf("serial numbers: %.2f x the same job without\n", serial / plain);
        if (serial > serial_slowdown_limit * plain) within_limits = false;
    }
    std::printf("print jobs %s their limits\n", within_limits ? "within" : "NOT within");
    return within_limits;
}

}  // namespace

int main(int argc, char** argv) {
    const bool met = bench::run_and_judge(argc, argv, goals_met);
    ports.reset();
    return met ? 0 : 1;
}
