// Searching and marking over a generated database of 100,000 labels, each set beside the time
// one process takes to read the same label file record by record (a buffered read, 283 bytes
// at a time), and the same scans over 1,000,000 labels. The whole program runs in the
// headless harness: the commands go through the menus and their key waits, read every label
// through the label file and run the idle work once per label.
//
// Prints each figure beside its baseline and fails (exit status 1) when a scan of 100,000
// labels takes 3 plain reads or more, or a scan of 1,000,000 labels half a second or more.
// The short run (--short) leaves out the million.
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

constexpr double plain_reads_goal = 3.0;
constexpr int million = 1'000'000;
constexpr double million_goal_seconds = 0.5;
constexpr int million_runs = 3;

// Every tenth label carries "MATCH" in key 2, so that marking has work of both kinds.
constexpr const char* matching_key = "MATCH";
constexpr const char* absent_key = "absent";

constexpr const char* plain_read = "plain read";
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
    {mark_not_matching, matching_key,
     [](harness::session& run) {
         run.press(harness::key_for('s'));
         run.press(harness::key_for('o'));
         run.press(keys::escape);
     }},
};

// The time of a whole scan, and how many labels it went through per second.
template <typename Work>
void timed(benchmark::State& state, const std::string& name, Work work) {
    bench::timed(state, name, work);
    state.counters["labels_per_second"] = benchmark::Counter(
        double(label_total) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void read_file_record_by_record(benchmark::State& state) {
    loaded_program();
    timed(state, plain_read, bench::read_label_file_record_by_record);
}

template <typename Work>
double median_seconds(Work work) {
    std::vector<double> runs;
    for (int i = 0; i < million_runs; ++i) {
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

BENCHMARK(read_file_record_by_record)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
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

// The median time of each scan over a database of a million labels, and of the plain read
// (under plain_read).
std::map<std::string, double> million_label_scans() {
    bench::program.reset();  // the program of the smaller database
    label_total = million;
    std::map<std::string, double> seconds;
    harness::session& run = loaded_program();
    seconds[plain_read] = median_seconds(bench::read_label_file_record_by_record);
    for (const scan& s : scans) {
        search_for_key2(run, s.criterion);
        seconds[s.name] = median_seconds([&] { s.run(run); });
    }
    bench::program.reset();
    return seconds;
}

// Prints the figures beside their goals; true when every one is met.
bool goals_met() {
    const auto plain = seconds_per_run.find(plain_read);
    if (plain == seconds_per_run.end()) return true;  // a filter left the plain read out
    const int scanned = label_total;
    const double plain_ms = plain->second * 1000;
    const std::string baseline = "plain read: " + bench::shown(plain_ms, "ms");
    std::vector<bench::figure> figures;
    for (const scan& s : scans) {
        const auto found = seconds_per_run.find(s.name);
        if (found == seconds_per_run.end()) continue;
        figures.push_back({std::string(s.name) + ", " + std::to_string(scanned),
                           found->second * 1000, "ms", baseline, plain_reads_goal * plain_ms,
                           "<= 3 x the plain read"});
    }
    if (!bench::short_run) {
        const std::map<std::string, double> seconds = million_label_scans();
        const std::string million_baseline =
            "plain read: " + bench::shown(seconds.at(plain_read) * 1000, "ms");
        for (const scan& s : scans) {
            figures.push_back({std::string(s.name) + ", 1000000", seconds.at(s.name) * 1000, "ms",
                               million_baseline, million_goal_seconds * 1000, "< 500 ms"});
        }
    }
    return bench::report(figures);
}

}  // namespace

int main(int argc, char** argv) {
    // The short run scans as many labels as the full one: a scan is quick, and a shorter one
    // would be measured less surely.
    return bench::run_and_judge(argc, argv, goals_met, label_total) ? 0 : 1;
}
