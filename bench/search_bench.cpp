// Searching and marking over a generated database of 100,000 labels, each set beside the time
// one process takes to read the same label file record by record. The whole program runs in
// the headless harness: the commands go through the menus and their key waits, read every
// label through the label file and run the idle work once per label.
//
// Prints each command's time as a multiple of the plain read and fails (exit status 1) when a
// full scan takes 2 seconds or more.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"

namespace {

namespace keys = kit::keys;

constexpr int label_total = 100'000;
constexpr int record_size = 283;
constexpr double scan_limit_seconds = 2.0;
constexpr const char* label_file_name = "labdb0.ldb";

// Every tenth label carries "MATCH" in key 2, so that marking has work of both kinds.
constexpr const char* matching_key = "MATCH";
constexpr const char* absent_key = "absent";

void put_field(std::string& bytes, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width - 1);
    field.resize(width, '\0');
    bytes += field;
}

std::string generated_label_file() {
    std::string bytes;
    bytes.reserve(std::size_t(label_total) * record_size);
    for (int n = 1; n <= label_total; ++n) {
        const std::string number = std::to_string(n);
        put_field(bytes, "K" + number, 10);
        put_field(bytes, n % 10 == 0 ? matching_key : "PLAIN", 10);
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

std::string directory_file() {
    std::string name = "Benchmark";
    std::string bytes = name + std::string(29 - name.size(), ' ');
    for (int slot = 1; slot < 100; ++slot)
        bytes += "    UNUSED DIRECTORY SLOT    ";
    return bytes;
}

// The program with the generated database loaded, shared by every benchmark.
std::unique_ptr<harness::session> program;

harness::session& loaded_program() {
    if (!program) {
        program = std::make_unique<harness::session>(shell::program_main);
        program->write_file("dirs.qbp", directory_file());
        program->write_file(label_file_name, generated_label_file());
        program->press(keys::ctrl_l);
        program->press(keys::enter);
    }
    return *program;
}

// Key 2 criterion only, through the Add search info form.
void search_for_key2(harness::session& run, const std::string& text) {
    run.press(harness::key_for('s'));
    run.press(harness::key_for('a'));
    run.press(keys::enter);
    run.type(text);
    run.press(keys::ctrl_enter);
    run.press(keys::escape);
}

// Seconds per iteration of each benchmark, for the summary.
std::map<std::string, double> seconds_per_run;

template <typename Work>
void timed(benchmark::State& state, const std::string& name, Work work) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    seconds_per_run[name] = total / double(state.iterations());
    state.counters["labels_per_second"] = benchmark::Counter(
        double(label_total) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void read_file_record_by_record(benchmark::State& state) {
    loaded_program();
    timed(state, "plain read", [] {
        std::FILE* file = std::fopen(label_file_name, "rb");
        char record[record_size];
        int records = 0;
        while (std::fread(record, sizeof record, 1, file) == 1)
            ++records;
        std::fclose(file);
        benchmark::DoNotOptimize(records);
    });
}

// What reading one label costs when the file is opened and closed for every record.
void reopen_file_for_every_record(benchmark::State& state) {
    loaded_program();
    timed(state, "reopen per record", [] {
        char record[record_size];
        for (long n = 0; n < label_total; ++n) {
            std::FILE* file = std::fopen(label_file_name, "rb");
            std::fseek(file, n * record_size, SEEK_SET);
            benchmark::DoNotOptimize(std::fread(record, sizeof record, 1, file));
            std::fclose(file);
        }
    });
}

void next_matching_without_a_match(benchmark::State& state) {
    harness::session& run = loaded_program();
    search_for_key2(run, absent_key);
    // Label 1 stays current: every press scans labels 2 to 100,000.
    timed(state, "next matching", [&run] { run.press(keys::function_key(10)); });
}

void mark_all_matching(benchmark::State& state) {
    harness::session& run = loaded_program();
    search_for_key2(run, matching_key);
    run.press(harness::key_for('s'));
    timed(state, "mark all matching", [&run] { run.press(harness::key_for('m')); });
    run.press(keys::escape);
}

void mark_all_not_matching(benchmark::State& state) {
    harness::session& run = loaded_program();
    search_for_key2(run, matching_key);
    run.press(harness::key_for('s'));
    timed(state, "mark all not matching", [&run] { run.press(harness::key_for('o')); });
    run.press(keys::escape);
}

BENCHMARK(read_file_record_by_record)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reopen_file_for_every_record)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(next_matching_without_a_match)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(mark_all_matching)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mark_all_not_matching)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.reset();

    const auto plain = seconds_per_run.find("plain read");
    if (plain == seconds_per_run.end()) return 0;  // a filter left the plain read out
    std::printf("\n%d labels, plain read of the file record by record: %.1f ms\n", label_total,
                plain->second * 1000);
    bool within_limit = true;
    for (const auto& [name, seconds] : seconds_per_run) {
        if (name == "plain read") continue;
        std::printf("%-24s %8.1f ms  %6.1f x the plain read\n", name.c_str(), seconds * 1000,
                    seconds / plain->second);
        if (name != "reopen per record" && seconds >= scan_limit_seconds) within_limit = false;
    }
    std::printf("full scans %s %.0f s\n", within_limit ? "within" : "NOT within",
                scan_limit_seconds);
    return within_limit ? 0 : 1;
}
