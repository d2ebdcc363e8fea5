// Searching and marking over a generated database of 100,000 labels and of 999,999 (the most
// a database holds), each set beside a block read of the same label file (64 KiB at a time,
// the physical limit of a pass over it), measured in the same run. The whole program runs in
// the headless harness: the commands go through the menus and their key waits, and read every
// label through the label file.
//
// Prints each figure beside its baseline, the median of its rounds; the goal of each scan is 3
// block reads, 4 for marking all labels not matching (nine in ten). The short run leaves out the
// 999,999.
#include <benchmark/benchmark.h>

#include "figures.h"
#include "generated_database.h"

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
#include "shell/program_entry.h"

namespace {

namespace keys = kit::keys;
using bench::label_total;
using bench::seconds_per_run;

constexpr int most_labels = 999'999;
constexpr int most_labels_runs = 5;

// Every tenth label carries "MATCH" in key 2, so that marking has work of both kinds.
constexpr const char* matching_key = "MATCH";
constexpr const char* absent_key = "absent";

constexpr const char* block_read = "block read";
constexpr const char* next_matching = "next matching, no match";
constexpr const char* mark_matching = "mark all matching";
constexpr const char* mark_not_matching = "mark all not matching";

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

// The three scans, each a key press (or two) of the whole program.
struct scan {
    const char* name;
    const char* criterion;
    std::function<void(harness::session&)> run;
    double block_reads_goal = 3.0;
};

const scan scans[] = {
    // Label 1 stays current: every press scans labels 2 to the last.
    {next_matching, absent_key, [](harness::session& run) { run.press(keys::function_key(10)); }},
    {mark_matching, matching_key,
     [](harness::session& run) {
         run.press(harness::key_for('s'));
         run.press(harness::key_for('m'));
         run.press(keys::escape);
     }},
    // Marks nine labels in ten as well.
    {mark_not_matching, matching_key,
     [](harness::session& run) {
         run.press(harness::key_for('s'));
         run.press(harness::key_for('o'));
         run.press(keys::escape);
     },
     4.0},
};

// The time of a whole scan, and how many labels it went through per second.
template <typename Work>
void timed(benchmark::State& state, const std::string& name, Work work) {
    bench::timed(state, name, work);
    state.counters["labels_per_second"] = benchmark::Counter(
        double(label_total) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void read_label_file(benchmark::State& state) {
    loaded_program();
    timed(state, block_read,
          [] { benchmark::DoNotOptimize(bench::block_read(bench::label_file_name)); });
}

template <typename Work>
double median_seconds(Work work) {
    std::vector<double> runs;
    for (int i = 0; i < most_labels_runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        runs.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void run_scan(benchmark::State& state, const scan& s) {
    harness::session& run = loaded_program();
    search_for_key2(run, s.criterion);
    timed(state, s.name, [&] { s.run(run); });
}

BENCHMARK(read_label_file)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_scan, next_matching, scans[0])
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_scan, mark_all_matching, scans[1])
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_scan, mark_all_not_matching, scans[2])
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The median time of each scan over the largest database, and of the block read (under
// block_read).
std::map<std::string, double> largest_database_scans() {
    bench::program.reset();  // the program of the smaller database
    label_total = most_labels;
    std::map<std::string, double> seconds;
    harness::session& run = loaded_program();
    seconds[block_read] =
        median_seconds([] { benchmark::DoNotOptimize(bench::block_read(bench::label_file_name)); });
    for (const scan& s : scans) {
        search_for_key2(run, s.criterion);
        seconds[s.name] = median_seconds([&] { s.run(run); });
    }
    bench::program.reset();
    return seconds;
}

std::vector<bench::figure> scan_figures(int labels, const std::map<std::string, double>& seconds) {
    const double read_ms = seconds.at(block_read) * 1000;
    const std::string baseline = "block read: " + bench::shown(read_ms, "ms");
    std::vector<bench::figure> figures;
    for (const scan& s : scans) {
        const auto found = seconds.find(s.name);
        if (found == seconds.end()) continue;
        const double ms = found->second * 1000;
        char goal[32];
        std::snprintf(goal, sizeof goal, "<= %.0f x the block read", s.block_reads_goal);
        figures.push_back({std::string(s.name) + ", " + std::to_string(labels), ms, "ms",
                           baseline + " (" + bench::times_text(ms / read_ms) + ")",
                           s.block_reads_goal * read_ms, goal});
    }
    return figures;
}

// Prints the figures beside their goals; false when one fails the benchmark.
bool goals_met() {
    if (!seconds_per_run.contains(block_read)) return true;  // a filter left the read out
    std::vector<bench::figure> figures = scan_figures(label_total, seconds_per_run);
    if (!bench::short_run) {
        const int scanned = label_total;
        const std::vector<bench::figure> largest =
            scan_figures(most_labels, largest_database_scans());
        figures.insert(figures.end(), largest.begin(), largest.end());
        label_total = scanned;
    }
    return bench::report(figures);
}

}  // namespace

int main(int argc, char** argv) {
    // The short run scans as many labels as the full one: a scan is quick, and a shorter one
    // would be measured less surely.
    return bench::run_and_judge(argc, argv, goals_met, label_total) ? 0 : 1;
}
