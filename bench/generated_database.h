#pragma once
// What the database benchmarks share: a generated database of 100,000 labels loaded into the
// whole program running in the headless harness, and timing of the commands run on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/durable_files.h"
#include "shell/program_entry.h"
#include "short_run.h"

namespace bench {

// 100,000 labels; unless a benchmark says otherwise, the short run has a fifth of them.
inline int label_total = 100'000;
constexpr int short_run_labels = 20'000;
constexpr int record_size = 283;
constexpr const char* label_file_name = "labdb0.ldb";

inline void put_field(std::string& bytes, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width - 1);
    field.resize(width, '\0');
    bytes += field;
}

// Every label is numbered in its keys and lines; key 2 is what `key2_of` gives label n.
inline std::string generated_label_file(const std::function<std::string(int)>& key2_of) {
    std::string bytes;
    bytes.reserve(std::size_t(label_total) * record_size);
    for (int n = 1; n <= label_total; ++n) {
        const std::string number = std::to_string(n);
        put_field(bytes, "K" + number, 10);
        put_field(bytes, key2_of(n), 10);
        put_field(bytes, "", 10);
        put_field(bytes, "Z" + number, 10);
        put_field(bytes, "Customer number " + number, 40);
        put_field(bytes, number + " High Street", 40);
        put_field(bytes, "Little Town", 40);
        put_field(bytes, "County", 40);
        put_field(bytes, "", 40);
        put_field(bytes, "AB1 2CD", 40);
        put_field(bytes, "01", 3);
    }
    return bytes;
}

// A directory with the benchmark's database in slot 0 and every other slot free.
inline std::string directory_file() {
    const std::string name = "Benchmark";
    std::string bytes = name + std::string(29 - name.size(), ' ');
    for (int slot = 1; slot < 100; ++slot)
        bytes += "    UNUSED DIRECTORY SLOT    ";
    return bytes;
}

// The program with the generated database loaded, shared by every benchmark of a binary.
inline std::unique_ptr<harness::session> program;

inline harness::session& loaded_program(const std::function<std::string(int)>& key2_of) {
    if (!program) {
        program = std::make_unique<harness::session>(shell::program_main);
        program->write_file("dirs.qbp", directory_file());
        program->write_file(label_file_name, generated_label_file(key2_of));
        program->press(kit::keys::ctrl_l);
        program->press(kit::keys::enter);
    }
    return *program;
}

// The physical limit of reading a file: one pass in blocks of 64 KiB, straight from the
// system (no stream buffer between), as a block copy reads.
constexpr std::size_t block_size = 64 * 1024;

inline std::size_t block_read(const char* name) {
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return 0;
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::vector<char> block(block_size);
    std::size_t total = 0, got = 0;
    while ((got = std::fread(block.data(), 1, block.size(), file)) > 0)
        total += got;
    std::fclose(file);
    return total;
}

// The physical limit of writing bytes to a file: a raw write in blocks of 64 KiB, straight to
// the system; with `sync`, put on disk as well.
inline void raw_write(const char* name, const std::string& bytes, bool sync = false) {
    std::FILE* file = std::fopen(name, "wb");
    if (!file) return;
    std::setvbuf(file, nullptr, _IONBF, 0);
    for (std::size_t at = 0; at < bytes.size(); at += block_size)
        std::fwrite(bytes.data() + at, 1, std::min(block_size, bytes.size() - at), file);
    std::fclose(file);
    if (sync) platform::sync_file(name);
}

// Seconds of every iteration of each figure, over rounds too, and their median for the
// summary: the middle run, which a spell of noise on a busy machine does not move far.
inline std::map<std::string, std::vector<double>> seconds_of_runs;
inline std::map<std::string, double> seconds_per_run;

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Notes an iteration's time; the figure is the median of all those noted for it.
inline void note_run(const std::string& name, double seconds) {
    std::vector<double>& runs = seconds_of_runs[name];
    runs.push_back(seconds);
    seconds_per_run[name] = median(runs);
}

// Times `work` in every iteration; `prepare` runs before it and `check` after it, untimed.
template <typename Prepare, typename Work, typename Check>
void timed(benchmark::State& state, const std::string& name, Prepare prepare, Work work,
           Check check) {
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        note_run(name, elapsed);
        check();
    }
}

template <typename Work>
void timed(benchmark::State& state, const std::string& name, Work work) {
    timed(
        state, name, [] {}, work, [] {});
}

// Runs the benchmarks the command line asks for and ends the shared program; the short run
// goes over `labels_in_short_run` labels.
inline void run_benchmarks(int& argc, char** argv, int labels_in_short_run = short_run_labels) {
    take_short_run_argument(argc, argv);
    if (short_run) label_total = labels_in_short_run;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.reset();
}

// Runs the benchmarks as run_benchmarks does, then `judge` prints the figures and tells
// whether every goal is met; true when they are.
inline bool run_and_judge(int& argc, char** argv, const std::function<bool()>& judge,
                          int labels_in_short_run = short_run_labels) {
    take_short_run_argument(argc, argv);
    if (short_run) label_total = labels_in_short_run;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bool met = judge();
    for (int round = 2; !met && short_run && round <= short_run_rounds; ++round) {
        std::printf("\nround %d of %d, the medians taken over every round\n", round,
                    short_run_rounds);
        // The library's own reporter serves one run only; later rounds bring their own.
        benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_None);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        met = judge();
    }
    benchmark::Shutdown();
    program.reset();
    return met;
}

}  // namespace bench
