// Searching and marking over a generated database of 100,000 labels, each set beside the time
// one process takes to read the same label file record by record. The whole program runs in
// the headless harness: the commands go through the menus and their key waits, read every
// label through the label file and run the idle work once per label.
//
// Prints each command's time as a multiple of the plain read and fails (exit status 1) when a
// full scan takes 2 seconds or more.
#include <benchmark/benchmark.h>

#include "generated_database.h"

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
using bench::label_file_name;
using bench::label_total;
using bench::record_size;
using bench::seconds_per_run;

constexpr double scan_limit_seconds = 2.0;

// Every tenth label carries "MATCH" in key 2, so that marking has work of both kinds.
constexpr const char* matching_key = "MATCH";
constexpr const char* absent_key = "absent";

harness::session& loaded_program() {
    return bench::loaded_program(
        [](int n) { return std::string(n % 10 == 0 ? matching_key : "PLAIN"); });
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

// The time of a whole scan, and how many labels it went through per second.
template <typename Work>
void timed(benchmark::State& state, const std::string& name, Work work) {
    bench::timed(state, name, work);
    state.counters["labels_per_second"] = benchmark::Counter(
        double(label_total) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void read_file_record_by_record(benchmark::State& state) {
    loaded_program();
    timed(state, "plain read", bench::read_label_file_record_by_record);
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
    bench::run_benchmarks(argc, argv);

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
