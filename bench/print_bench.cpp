// Print all over a generated database of 100,000 labels, through the whole program in the
// headless harness, printing to a plain file through the real printer ports (Normal engine) or
// to the spool file (Background engine); once on the factory settings and once three across at
// width 30 with bold double width on line 1; and once with a serial number on line 2 that is
// written back to its slot for every label. Each job is set beside a raw write of the bytes it
// printed (64 KiB at a time, the physical limit of putting them in a file), measured in the
// same run right after it.
//
// A spooled job puts its spool file on disk at its end, so its raw write is synced as well. The
// serial job writes every number back to its slot with one positioned write of the 50-byte
// record: the time it takes beyond the same job without numbers is set beside as many
// positioned writes of a record.
//
// Prints each job's median time beside its raw write and the frames the terminal received per
// second while it ran. Goals: every job within 5 raw writes of its bytes; each number costs at
// most two positioned writes of its record; the write calls of a Normal job to a plain file
// stay those of its 64 KiB blocks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/printer_settings.h"
#include "figures.h"
#include "generated_database.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/durable_files.h"
#include "platform/posix_printer_ports.h"
#include "platform/system_clock.h"
#include "shell/program_state.h"
#include "support/write_calls.h"

namespace {

namespace keys = kit::keys;
namespace fs = std::filesystem;
using bench::seconds_per_run;

constexpr double raw_writes_goal = 5.0;
constexpr double record_writes_per_number = 2.0;
constexpr int raw_writes_per_job = 3;
// A plain file's port writes its bytes in 64 KiB blocks; a few more calls are the job's end.
constexpr double write_calls_slack = 16;
constexpr const char* printer_file = "printer.out";
constexpr const char* spool_file = "to_print.qbx";
constexpr const char* written_file = "written.out";
constexpr const char* record_file = "record.out";
constexpr int serial_records = 31;
constexpr int serial_record_size = 50;
constexpr const char* record_writes = "positioned writes of a serial record";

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
    core::printer_settings& settings = shell::state().printing.printer_settings;
    settings = core::default_printer_settings();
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

// Write calls of each Normal job, for the work it does.
std::map<std::string, double> write_calls;

std::string file_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string raw_write_name(const std::string& job) {
    return job + ": raw write";
}

// Numbers the serial job took: each printed label takes one.
int numbers_taken = 0;

// As many positioned writes of one record into a file the size of "serial.dat" as the serial
// job took numbers, through one open file as the job's are.
void time_record_writes(int count) {
    std::FILE* file = std::fopen(record_file, "w+b");
    if (!file) return;
    const std::string all(std::size_t(serial_records * serial_record_size), '\0');
    std::fwrite(all.data(), 1, all.size(), file);
    std::fflush(file);
    std::string record(serial_record_size, 'x');
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        record[0] = char('0' + i % 10);
        platform::write_at(file, serial_record_size, record);
    }
    bench::note_run(
        record_writes,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::fclose(file);
    std::remove(record_file);
}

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
        const long calls_before = support::write_calls();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        run.press(harness::key_for('y'));
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        write_calls[name] = double(support::write_calls() - calls_before);
        bench::note_run(name, elapsed);
        seconds += elapsed;
        frames += run.terminal().frames_presented() - frames_before;
        // The baseline, on the same machine a moment later: the job's bytes written raw.
        const std::string bytes = file_bytes(run.dir() / output);
        job_bytes[name] = bytes.size();
        if (serial_numbers) {
            numbers_taken = shell::state().serial.serial_definition.next_value - 1;
            time_record_writes(numbers_taken);
        }
        for (int i = 0; i < raw_writes_per_job; ++i) {
            const auto write_start = std::chrono::steady_clock::now();
            bench::raw_write(written_file, bytes, engine != 0);
            bench::note_run(
                raw_write_name(name),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - write_start)
                    .count());
        }
        std::remove(written_file);
    }
    frames_per_second[name] = frames / seconds;
    use_serial_numbers(false);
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
    BENCHMARK(name)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond)
PRINT_BENCHMARK(normal_factory);
PRINT_BENCHMARK(normal_three_across);
PRINT_BENCHMARK(background_factory);
PRINT_BENCHMARK(background_three_across);
PRINT_BENCHMARK(normal_serial);

// Prints the figures beside their goals; false when one fails the benchmark.
bool goals_met() {
    std::vector<bench::figure> figures;
    for (const auto& [name, bytes] : job_bytes) {
        std::printf("%-36s %5.1f frames/s\n", name.c_str(), frames_per_second[name]);
        // The serial job is judged against the same job without its numbers (below).
        if (name.find("serial") != std::string::npos) continue;
        const double ms = seconds_per_run[name] * 1000;
        const double write_ms = seconds_per_run[raw_write_name(name)] * 1000;
        const bool spooled = name.rfind("Background", 0) == 0;
        char baseline[96];
        std::snprintf(baseline, sizeof baseline, "raw write%s of %.1f MB: %s (%s)",
                      spooled ? " + sync" : "", double(bytes) / 1e6,
                      bench::shown(write_ms, "ms").c_str(),
                      bench::times_text(ms / write_ms).c_str());
        figures.push_back(
            {name, ms, "ms", baseline, raw_writes_goal * write_ms, "<= 5 x the raw write"});
    }
    for (const auto& [name, calls] : write_calls) {
        // A serial job writes every number back as well.
        if (name.rfind("Normal", 0) != 0 || name.find("serial") != std::string::npos) continue;
        const double blocks = double(job_bytes[name]) / double(bench::block_size);
        figures.push_back({name + ": write calls", calls, "",
                           "64 KiB blocks: " + bench::shown(blocks, ""), blocks + write_calls_slack,
                           "<= the blocks + 16", bench::measured::work});
    }
    const double plain = seconds_per_run["Normal, factory settings"];
    const double serial = seconds_per_run["Normal, serial number on line 2"];
    const double writes = seconds_per_run[record_writes];
    if (plain > 0 && serial > 0 && writes > 0 && numbers_taken > 0) {
        const double per_number_us = (serial - plain) / numbers_taken * 1e6;
        const double per_write_us = writes / numbers_taken * 1e6;
        figures.push_back({"serial numbers: time per number", per_number_us, "us",
                           "a positioned write of the record: " + bench::shown(per_write_us, "us") +
                               " (" + bench::times_text(per_number_us / per_write_us) + ")",
                           record_writes_per_number * per_write_us, "<= 2 record writes"});
    }
    return bench::report(figures);
}

}  // namespace

int main(int argc, char** argv) {
    const bool met = bench::run_and_judge(argc, argv, goals_met);
    ports.reset();
    return met ? 0 : 1;
}
