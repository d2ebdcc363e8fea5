// The import of a mailing list of 25,000, 50,000 and 100,000 records of 6 lines each into an
// empty database, through the whole program in the headless harness (the picker, the record
// length, the mapping of the six lines, the run), beside a plain read of the text file and a
// plain write of the label file the import makes.
//
// Prints each time and fails (exit status 1) when the import of 100,000 records takes 3 s or
// more, or when its time per record is more than twice that of the smallest import. The short
// run imports a fifth as many records, within a fifth of the time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "generated_database.h"
#include "harness/harness.h"
#include "import_growth.h"
#include "kit/keys.h"
#include "mailing_list_import.h"
#include "shell/program_state.h"

namespace {

using bench::empty_database;
using bench::import_mailing_list;
using bench::largest_import;
using bench::lines_per_record;
using bench::mailing_list;
using bench::reload_empty;
using bench::timed;

using bench::text_name;
constexpr const char* written_name = "written.ldb";

std::string import_name(int records) {
    return "import " + std::to_string(records);
}

void import_records(benchmark::State& state) {
    const int records = bench::import_size(state);
    harness::session& run = empty_database();
    run.write_file(text_name, mailing_list(records));
    timed(
        state, import_name(records), [&] { reload_empty(run); }, [&] { import_mailing_list(run); },
        [&] {
            if (shell::state().database.label_count != records)
                state.SkipWithError("labels missing");
        });
}

void plain_read(benchmark::State& state) {
    harness::session& run = empty_database();
    run.write_file(text_name, mailing_list(largest_import()));
    std::vector<char> block(1 << 20);
    timed(state, "plain read", [&] {
        std::FILE* file = std::fopen(text_name, "rb");
        std::size_t total = 0, got = 0;
        while ((got = std::fread(block.data(), 1, block.size(), file)) > 0)
            total += got;
        std::fclose(file);
        if (total < std::size_t(largest_import()) * lines_per_record)
            state.SkipWithError("short read");
        state.counters["MB"] = double(total) / 1e6;
        benchmark::DoNotOptimize(total);
    });
}

void plain_write(benchmark::State& state) {
    empty_database();
    const std::string bytes(std::size_t(largest_import()) * bench::record_size, 'x');
    timed(state, "plain write", [&] {
        std::FILE* file = std::fopen(written_name, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    });
    std::remove(written_name);
}

BENCHMARK(plain_read)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(plain_write)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(import_records)->Apply(bench::import_sizes);

}  // namespace

int main(int argc, char** argv) {
    const auto judge = [] {
        return bench::import_verdict(import_name, {"records", "record", "records"}, 16);
    };
    return bench::run_and_judge(argc, argv, judge) ? 0 : 1;
}
