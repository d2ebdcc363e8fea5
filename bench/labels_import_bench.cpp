// quilby-labels importing a CSV file of 25,000, 50,000 and 100,000 rows into a new database,
// beside the program's own import of the same labels from a mailing list of six lines a
// record (through the whole program in the headless harness).
//
// Prints each time and fails (exit status 1) when the CSV import of 100,000 rows takes 3 s or
// more, or when its time per row is more than twice that of the smallest import. The short run
// imports a fifth as many rows, within a fifth of the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "generated_database.h"
#include "labels_tool/labels_tool.h"
#include "mailing_list_import.h"
#include "shell/program_state.h"
#include "support/temp_directory.h"

namespace {

using bench::seconds_per_run;

constexpr int full_run_rows = 100'000;
constexpr double full_run_limit_seconds = 3.0;
constexpr double growth_limit = 2.0;  // time per row, largest over smallest
constexpr const char* same_fields_map = "line1=1;line2=2;line3=3;line4=4;line5=5;line6=6";

// The mailing list's records as CSV rows, quoted as a spreadsheet quotes them.
std::string address_rows(int rows) {
    std::string text = "Name,Street,Town,County,Postcode,Customer\r\n";
    text.reserve(std::size_t(rows) * 90);
    for (int n = 1; n <= rows; ++n) {
        const std::string number = std::to_string(n);
        text += "\"Customer number " + number + "\",\"" + number +
                " High Street\",Little Town,County,\"AB1 2CD\",CUST" + number + "\r\n";
    }
    return text;
}

std::string csv_name(int rows) {
    return "csv import " + std::to_string(rows);
}

int largest() {
    return bench::label_total;
}

// The argument is the size in quarters of the largest import.
void csv_import(benchmark::State& state) {
    const int rows = int(state.range(0)) * largest() / 4;
    support::temp_directory input;
    const std::string file = (input.path() / "addresses.csv").string();
    std::ofstream(file, std::ios::binary) << address_rows(rows);
    for (auto _ : state) {
        support::temp_directory dir;
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        const int status =
            labels_tool::run_labels_tool({"-C", dir.path().string(), "import", "--csv", file,
                                          "--map", same_fields_map, "Customers"},
                                         {out, err, false});
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        bench::keep_best(csv_name(rows), elapsed);
        const auto size = std::filesystem::file_size(dir.path() / bench::label_file_name);
        if (status != 0 || size != std::uintmax_t(rows) * bench::record_size)
            state.SkipWithError("labels missing");
    }
}

void text_import(benchmark::State& state) {
    harness::session& run = bench::empty_database();
    run.write_file(bench::text_name, bench::mailing_list(largest()));
    bench::timed(state, "text import " + std::to_string(largest()), [&] {
        bench::reload_empty(run);
        bench::import_mailing_list(run);
        if (shell::state().database.label_count != largest()) state.SkipWithError("labels missing");
    });
}

BENCHMARK(text_import)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(csv_import)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Prints the figures beside their goals; true when every one is met.
bool goals_met() {
    for (const auto& [name, seconds] : seconds_per_run)
        std::printf("%-18s %10.1f ms\n", name.c_str(), seconds * 1000);
    const int smallest_rows = largest() / 4;
    const auto smallest = seconds_per_run.find(csv_name(smallest_rows));
    const auto biggest = seconds_per_run.find(csv_name(largest()));
    if (smallest == seconds_per_run.end() || biggest == seconds_per_run.end()) return true;
    const double limit = full_run_limit_seconds * largest() / full_run_rows;
    const double growth = (biggest->second / largest()) / (smallest->second / smallest_rows);
    const bool fast = biggest->second < limit;
    const bool linear = growth <= growth_limit;
    std::printf(
        "%d CSV rows in %.2f s (%s %.1f s); time per row %.2f x that of %d rows (%s %.0f x)\n",
        largest(), biggest->second, fast ? "within" : "NOT within", limit, growth, smallest_rows,
        linear ? "within" : "NOT within", growth_limit);
    return fast && linear;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_and_judge(argc, argv, goals_met) ? 0 : 1;
}
