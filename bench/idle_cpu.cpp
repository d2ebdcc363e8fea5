// Processor time the program takes while it waits for a key. It runs the built binary in a
// pseudo-terminal, in an empty directory, leaves it waiting for 10 seconds and reports the
// processor time it used as a percentage of one core; the figure must stay under 1 %.
//
// Usage: idle_cpu [--short] [path to quilby]   (default: the quilby built beside the bench
// folder)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "short_run.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Ten seconds; the short run waits three.
int idle_seconds = 10;
constexpr int short_run_idle_seconds = 3;
constexpr double limit_percent = 1.0;

std::string program_path;
double measured_percent = -1;

fs::path default_program() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "quilby";
}

void idle_key_wait(benchmark::State& state) {
    for (auto _ : state) {
        support::temp_directory dir;
        support::pty_process::options how;
        how.program = program_path;
        how.directory = dir.path().string();
        how.environment = {"TERM=xterm-256color"};
        std::string error;
        std::unique_ptr<support::pty_process> program = support::pty_process::start(how, error);
        if (!program) {
            state.SkipWithError(error.c_str());
            break;
        }
        // Start-up is over once the first screen has been drawn and nothing more comes.
        program->read_until_quiet(500, 10'000);
        if (!program->running()) {
            state.SkipWithError("the program ended instead of waiting for a key");
            break;
        }
        double cpu_before = program->cpu_seconds();
        auto start = std::chrono::steady_clock::now();
        program->read_for(idle_seconds * 1000);
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double cpu_used = program->cpu_seconds() - cpu_before;
        state.SetIterationTime(elapsed);
        measured_percent = 100.0 * cpu_used / elapsed;
        state.counters["cpu_percent_of_one_core"] = measured_percent;

        program->send("\x1b");
        program->terminate(2000);
    }
}

BENCHMARK(idle_key_wait)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    bench::take_short_run_argument(argc, argv);
    if (bench::short_run) idle_seconds = short_run_idle_seconds;
    benchmark::Initialize(&argc, argv);
    program_path = argc > 1 ? argv[1] : default_program().string();
    if (!fs::exists(program_path)) {
        std::fprintf(stderr, "idle_cpu: %s does not exist (build quilby first)\n",
                     program_path.c_str());
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (measured_percent < 0) return 2;
    std::printf("idle key wait: %.2f %% of one core (limit %.0f %%)\n", measured_percent,
                limit_percent);
    return measured_percent < limit_percent ? 0 : 1;
}
