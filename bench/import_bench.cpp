// The import of a mailing list of 25,000, 50,000 and 100,000 records of 6 lines each into an
// empty database, through the whole program in the headless harness (the picker, the record
// length, the mapping of the six lines, the run), beside a raw write of the label file the
// import makes, synced as the import syncs it, measured in the same run.
//
// Prints the median times; goals: the import of 100,000 records within 4 raw writes of its
// label file (its bytes written in 64 KiB blocks and synced once, the physical limit), and its
// time per record at most twice that of the smallest import. The short run imports a fifth as
// many records.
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
constexpr double raw_writes_goal = 4.0;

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
            if (records == largest_import()) bench::time_raw_write_of(bench::label_file_name);
        });
}

BENCHMARK(import_records)->Apply(bench::import_sizes);

}  // namespace

int main(int argc, char** argv) {
    const auto judge = [] {
        return bench::import_verdict(import_name, {"records", "record"}, raw_writes_goal);
    };
    return bench::run_and_judge(argc, argv, judge) ? 0 : 1;
}
