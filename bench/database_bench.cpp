// The label database over a generated database of 100,000 labels (28 MB): loading it,
// stepping, jumping and deleting label 1, each set beside what one process takes to copy the
// label file once (read and write in large blocks, as cp does, and put on disk). The whole
// program runs in the headless harness; the commands go through their keys and key waits.
//
// Prints each command's time beside the plain copy and fails (exit status 1) when deleting a
// label takes 3 copies' time or more, or any other command a copy's time or more.
#include <benchmark/benchmark.h>

#include "figures.h"
#include "generated_database.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/durable_files.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace {

namespace keys = kit::keys;
using bench::label_file_name;
using bench::label_total;
using bench::seconds_per_run;
using bench::timed;

constexpr double delete_limit = 3.0;  // copies of the label file
constexpr const char* copy_name = "copy.ldb";
constexpr const char* plain_copy = "plain copy";

harness::session& loaded_program() {
    return bench::loaded_program([](int) { return std::string("SECOND"); });
}

void jump_to(harness::session& run, const std::string& number) {
    run.press(keys::ctrl_j);
    run.type(number);
    run.press(keys::enter);
}

void copy_label_file(benchmark::State& state) {
    loaded_program();
    timed(state, plain_copy, [] {
        std::FILE* from = std::fopen(label_file_name, "rb");
        std::FILE* to = std::fopen(copy_name, "wb");
        std::vector<char> block(1 << 20);
        std::size_t got = 0;
        while ((got = std::fread(block.data(), 1, block.size(), from)) > 0) {
            std::fwrite(block.data(), 1, got, to);
        }
        std::fclose(from);
        std::fclose(to);
        // Delete puts its copy on disk before it reports success, so the copy it is measured
        // against does too.
        platform::sync_file(copy_name);
    });
    std::remove(copy_name);
}

void load_database(benchmark::State& state) {
    harness::session& run = loaded_program();
    timed(state, "load", [&run] {
        run.press(keys::ctrl_l);
        run.press(keys::enter);
    });
}

void step_forward_and_back(benchmark::State& state) {
    harness::session& run = loaded_program();
    jump_to(run, "5000");
    timed(state, "step (F4 then F3)", [&run] {
        run.press(keys::function_key(4));
        run.press(keys::function_key(3));
    });
}

void jump_to_label(benchmark::State& state) {
    harness::session& run = loaded_program();
    timed(state, "jump", [&run] { jump_to(run, "9999"); });
}

void delete_label_1(benchmark::State& state) {
    harness::session& run = loaded_program();
    jump_to(run, "1");
    timed(state, "delete label 1", [&run] {
        run.press(keys::ctrl_d);
        run.press(harness::key_for('y'));
    });
    benchmark::DoNotOptimize(shell::state().database.label_count);
}

BENCHMARK(copy_label_file)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(load_database)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(step_forward_and_back)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(jump_to_label)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(delete_label_1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints the figures beside their goals; true when every one is met.
bool goals_met() {
    const auto copy = seconds_per_run.find(plain_copy);
    if (copy == seconds_per_run.end()) return true;  // a filter left the plain copy out
    const double copy_ms = copy->second * 1000;
    const std::string baseline = "plain copy: " + bench::shown(copy_ms, "ms");
    std::vector<bench::figure> figures;
    for (const auto& [name, seconds] : seconds_per_run) {
        if (name == plain_copy) continue;
        // Only deleting rewrites the file; the other commands touch one label, and a limit
        // measured in copies of the file would say nothing about them.
        const bool rewrites = name == "delete label 1";
        figures.push_back({name + ", " + std::to_string(label_total), seconds * 1000, "ms",
                           baseline, rewrites ? delete_limit * copy_ms : copy_ms,
                           rewrites ? "< 3 x the plain copy" : "< the plain copy"});
    }
    return bench::report(figures);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_and_judge(argc, argv, goals_met) ? 0 : 1;
}
