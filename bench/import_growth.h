#pragma once
// How the import benchmarks judge an import: they import a quarter, a half and all of the
// largest count; the largest is set beside a raw write of the label file it made (synced, as
// the import syncs it once at its end), measured in the same run, and its time per record may
// be at most twice that of the smallest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "figures.h"
#include "generated_database.h"

namespace bench {

constexpr double import_growth_limit = 2.0;  // time per record, largest over smallest
constexpr const char* import_raw_write = "raw write of the label file";
constexpr const char* raw_written_name = "written.ldb";

// The largest import: as many records as the database benchmarks have labels.
inline int largest_import() {
    return label_total;
}

// The records an import benchmark's run brings in: its argument is the size in quarters of
// the largest import.
inline int import_size(const benchmark::State& state) {
    return int(state.range(0)) * largest_import() / 4;
}

// The sizes an import benchmark runs, several runs of each, timed by hand.
inline void import_sizes(benchmark::internal::Benchmark* run) {
    run->Arg(1)->Arg(2)->Arg(4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The baseline of an import that made the label file at `path`: its bytes written raw to a
// new file and synced, a moment after the import on the same machine (under import_raw_write).
// The file of the round before is removed untimed, as an import's label file is emptied
// before it, so no round pays for cutting back the last one's blocks.
inline void time_raw_write_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    for (int i = 0; i < 3; ++i) {
        std::remove(raw_written_name);
        const auto start = std::chrono::steady_clock::now();
        raw_write(raw_written_name, bytes, true);
        note_run(import_raw_write,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::remove(raw_written_name);
}

// What an import calls its records in the verdict: "records", "record"; "CSV rows", "row".
struct import_nouns {
    const char* counted;  // after the count of an import
    const char* one;      // in "time per ..."
};

// Prints the figures of the runs that `name_of(records)` names in seconds_per_run; false when
// the largest import takes more than `raw_writes_goal` raw writes of its label file or grows
// faster than its size (true when a run is missing, as in a filtered run).
template <typename NameOf>
bool import_verdict(NameOf name_of, const import_nouns& nouns, double raw_writes_goal) {
    const int largest = largest_import();
    const int smallest_records = largest / 4;
    const auto smallest = seconds_per_run.find(name_of(smallest_records));
    const auto biggest = seconds_per_run.find(name_of(largest));
    const auto write = seconds_per_run.find(import_raw_write);
    if (smallest == seconds_per_run.end() || biggest == seconds_per_run.end() ||
        write == seconds_per_run.end())
        return true;
    const double ms = biggest->second * 1000;
    const double write_ms = write->second * 1000;
    char goal[40];
    std::snprintf(goal, sizeof goal, "<= %.0f x the raw write", raw_writes_goal);
    std::vector<figure> figures = {
        {std::to_string(largest) + " " + nouns.counted, ms, "ms",
         std::string(import_raw_write) + ": " + shown(write_ms, "ms") + " (" +
             times_text(ms / write_ms) + ")",
         raw_writes_goal * write_ms, goal},
        {std::string("time per ") + nouns.one + ", " + std::to_string(largest) + " over " +
             std::to_string(smallest_records),
         (biggest->second / largest) / (smallest->second / smallest_records), "x",
         std::to_string(smallest_records) + " " + nouns.counted + ": " +
             shown(smallest->second * 1000, "ms"),
         import_growth_limit, "<= 2 x"},
    };
    return report(figures);
}

}  // namespace bench
