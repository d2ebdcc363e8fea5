#pragma once
// How the import benchmarks judge an import: they import a quarter, a half and all of the
// largest count, and the largest must finish within 3 s per 100,000 records with its time per
// record no more than twice that of the smallest.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "generated_database.h"

namespace bench {

constexpr int full_import_records = 100'000;
constexpr double full_import_limit_seconds = 3.0;
constexpr double import_growth_limit = 2.0;  // time per record, largest over smallest

// The largest import: as many records as the database benchmarks have labels.
inline int largest_import() {
    return label_total;
}

// The records an import benchmark's run brings in: its argument is the size in quarters of
// the largest import.
inline int import_size(const benchmark::State& state) {
    return int(state.range(0)) * largest_import() / 4;
}

// The sizes an import benchmark runs, three runs of each, timed by hand.
inline void import_sizes(benchmark::internal::Benchmark* run) {
    run->Arg(1)->Arg(2)->Arg(4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// What an import calls its records in the verdict: "records", "record"; "CSV rows", "row".
struct import_nouns {
    const char* counted;   // before the count of the largest import
    const char* one;       // in "time per ..."
    const char* smallest;  // after the count of the smallest import
};

// Prints the timings and the verdict on the runs that `name_of(records)` names in
// seconds_per_run; false when the largest import is too slow or grows faster than its size,
// true otherwise (and when a run is missing, as in a filtered run).
template <typename NameOf>
bool import_verdict(NameOf name_of, const import_nouns& nouns, int name_width) {
    for (const auto& [name, seconds] : seconds_per_run)
        std::printf("%-*s %10.1f ms\n", name_width, name.c_str(), seconds * 1000);
    const int largest = largest_import();
    const int smallest_records = largest / 4;
    const auto smallest = seconds_per_run.find(name_of(smallest_records));
    const auto biggest = seconds_per_run.find(name_of(largest));
    if (smallest == seconds_per_run.end() || biggest == seconds_per_run.end()) return true;
    const double limit = full_import_limit_seconds * largest / full_import_records;
    const double growth = (biggest->second / largest) / (smallest->second / smallest_records);
    const bool fast = biggest->second < limit;
    const bool linear = growth <= import_growth_limit;
    std::printf("%d %s in %.2f s (%s %.1f s); time per %s %.2f x that of %d %s (%s %.0f x)\n",
                largest, nouns.counted, biggest->second, fast ? "within" : "NOT within", limit,
                nouns.one, growth, smallest_records, nouns.smallest,
                linear ? "within" : "NOT within", import_growth_limit);
    return fast && linear;
}

}  // namespace bench
