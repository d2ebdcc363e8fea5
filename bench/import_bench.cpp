// The import of a mailing list of 25,000, 50,000 and 100,000 records of 6 lines each into an
// empty database, through the whole program in the headless harness (the picker, the record
// length, the mapping of the six lines, the run), beside a plain read of the text file and a
// plain write of the label file the import makes.
//
// Prints each time and fails (exit status 1) when the import of 100,000 records takes 3 s or
// more, or when its time per record is more than twice that of the smallest import. The short
// run imports a fifth as many records, within a fifth of the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "generated_database.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "mailing_list_import.h"
#include "shell/program_state.h"

namespace {

using bench::empty_database;
using bench::import_mailing_list;
using bench::lines_per_record;
using bench::mailing_list;
using bench::reload_empty;
using bench::seconds_per_run;
using bench::timed;

constexpr int full_run_records = 100'000;
constexpr double full_run_limit_seconds = 3.0;
constexpr double growth_limit = 2.0;  // time per record, largest over smallest
using bench::text_name;
constexpr const char* written_name = "written.ldb";

std::string import_name(int records) {
    return "import " + std::to_string(records);
}

// The largest import: as many records as the database benchmarks have labels.
int largest() {
    return bench::label_total;
}

// The argument is the size in quarters of the largest import.
void import_records(benchmark::State& state) {
    const int records = int(state.range(0)) * largest() / 4;
    harness::session& run = empty_database();
    run.write_file(text_name, mailing_list(records));
    for (auto _ : state) {
        reload_empty(run);
        const auto start = std::chrono::steady_clock::now();
        import_mailing_list(run);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        bench::keep_best(import_name(records), elapsed);
        if (shell::state().database.label_count != records) state.SkipWithError("labels missing");
    }
}

void plain_read(benchmark::State& state) {
    harness::session& run = empty_database();
    run.write_file(text_name, mailing_list(largest()));
    std::vector<char> block(1 << 20);
    timed(state, "plain read", [&] {
        std::FILE* file = std::fopen(text_name, "rb");
        std::size_t total = 0, got = 0;
        while ((got = std::fread(block.data(), 1, block.size(), file)) > 0)
            total += got;
        std::fclose(file);
        if (total < std::size_t(largest()) * lines_per_record) state.SkipWithError("short read");
        state.counters["MB"] = double(total) / 1e6;
        benchmark::DoNotOptimize(total);
    });
}

void plain_write(benchmark::State& state) {
    empty_database();
    const std::string bytes(std::size_t(largest()) * bench::record_size, 'x');
    timed(state, "plain write", [&] {
        std::FILE* file = std::fopen(written_name, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    });
    std::remove(written_name);
}

BENCHMARK(plain_read)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(plain_write)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(import_records)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Prints the figures beside their goals; true when every one is met.
bool goals_met() {
    for (const auto& [name, seconds] : seconds_per_run)
        std::printf("%-16s %10.1f ms\n", name.c_str(), seconds * 1000);
    const int smallest_records = largest() / 4;
    const auto smallest = seconds_per_run.find(import_name(smallest_records));
    const auto biggest = seconds_per_run.find(import_name(largest()));
    if (smallest == seconds_per_run.end() || biggest == seconds_per_run.end()) return true;
    const double limit = full_run_limit_seconds * largest() / full_run_records;
    const double growth = (biggest->second / largest()) / (smallest->second / smallest_records);
    const bool fast = biggest->second < limit;
    const bool linear = growth <= growth_limit;
    std::printf(
        "%d records in %.2f s (%s %.1f s); time per record %.2f x that of %d records "
        "(%s %.0f x)\n",
        largest(), biggest->second, fast ? "within" : "NOT within", limit, growth, smallest_records,
        linear ? "within" : "NOT within", growth_limit);
    return fast && linear;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_and_judge(argc, argv, goals_met) ? 0 : 1;
}
