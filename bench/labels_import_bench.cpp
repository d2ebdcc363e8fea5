// quilby-labels importing a CSV file of 25,000, 50,000 and 100,000 rows into a new database,
// beside a raw write of the label file it makes (synced, as the import syncs it), measured in
// the same run, and beside the program's own import of the same labels from a mailing list of
// six lines a record (through the whole program in the headless harness).
//
// Prints the median times; goals: the CSV import of 100,000 rows within 10 raw
// writes of its label file, and its time per row at most twice that of the smallest import.
// The short run imports a fifth as many rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "generated_database.h"
#include "import_growth.h"
#include "labels_tool/labels_tool.h"
#include "mailing_list_import.h"
#include "shell/program_state.h"
#include "support/temp_directory.h"

namespace {

constexpr double raw_writes_goal = 10.0;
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

void csv_import(benchmark::State& state) {
    const int rows = bench::import_size(state);
    support::temp_directory input;
    const std::string file = (input.path() / "addresses.csv").string();
    std::ofstream(file, std::ios::binary) << address_rows(rows);
    std::optional<support::temp_directory> dir;
    int status = 0;
    bench::timed(
        state, csv_name(rows), [&] { dir.emplace(); },
        [&] {
            std::ostringstream out, err;
            status = labels_tool::run_labels_tool({"-C", dir->path().string(), "import", "--csv",
                                                   file, "--map", same_fields_map, "Customers"},
                                                  {out, err, false});
        },
        [&] {
            const auto size = std::filesystem::file_size(dir->path() / bench::label_file_name);
            if (status != 0 || size != std::uintmax_t(rows) * bench::record_size)
                state.SkipWithError("labels missing");
            if (rows == bench::largest_import())
                bench::time_raw_write_of((dir->path() / bench::label_file_name).string());
        });
}

void text_import(benchmark::State& state) {
    harness::session& run = bench::empty_database();
    run.write_file(bench::text_name, bench::mailing_list(bench::largest_import()));
    bench::timed(state, "text import " + std::to_string(bench::largest_import()), [&] {
        bench::reload_empty(run);
        bench::import_mailing_list(run);
        if (shell::state().database.label_count != bench::largest_import())
            state.SkipWithError("labels missing");
    });
}

BENCHMARK(text_import)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(csv_import)->Apply(bench::import_sizes);

}  // namespace

int main(int argc, char** argv) {
    const auto judge = [] {
        return bench::import_verdict(csv_name, {"CSV rows", "row"}, raw_writes_goal);
    };
    return bench::run_and_judge(argc, argv, judge) ? 0 : 1;
}
