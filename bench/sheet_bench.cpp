// Label sheets: QUILBY prints all 10,000 labels of a generated database three across (the
// whole program in the headless harness, the bytes caught at the printer port); quilby-render
// then draws that stream as pages, as it was printed, and cuts it into its labels onto Avery
// 5160 sheets of 3 x 10 (334 sheets). Both to PDF, measured in the same run.
//
// Goals: the sheets in at most twice the time of the pages (medians of the rounds), and the
// memory of drawing the whole job no more than a quarter's of it and a little: flat in the
// number of sheets. The memory is the largest resident size of the built renderer, run on the
// first quarter of the stream, then on all of it.
//
// --keep-job FILE also writes the printed stream and "label.prt" beside it (the README's
// picture is drawn from them).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "generated_database.h"
#include "three_across_job.h"

extern char** environ;

namespace {

using bench::job_file;
using bench::seconds_per_run;

constexpr int rounds = 5;
constexpr double sheets_goal = 2.0;  // times the pages
// The whole job may take this much more memory than its first quarter.
constexpr double memory_goal = 1.1;
constexpr double memory_allowance_kib = 4096;
constexpr const char* quarter_file = "quarter.prt";
constexpr const char* sheet_name = "Avery 5160";
constexpr const char* pages_name = "quilby-render pages to PDF";
constexpr const char* sheets_name = "quilby-render sheets to PDF";

std::string kept_job;  // --keep-job
std::string job_bytes;
long quarter_kib = 0;
long whole_kib = 0;

void print_all(benchmark::State& state) {
    job_bytes = bench::print_all_three_across(state, "QUILBY print all");
    // A quarter of the job, ended at a row of labels (six lines of three).
    std::size_t cut = job_bytes.size() / 4;
    for (int line_ends = 0; cut < job_bytes.size(); ++cut) {
        if (job_bytes.compare(cut, 2, "\r\n") == 0 && ++line_ends == 6) break;
    }
    std::ofstream(quarter_file, std::ios::binary) << job_bytes.substr(0, cut + 2);
    if (!kept_job.empty()) {
        std::ofstream(kept_job, std::ios::binary) << job_bytes;
        std::ofstream(std::filesystem::path(kept_job).parent_path() / "label.prt", std::ios::binary)
            << bench::three_across_settings();
    }
}

void draw_pages(benchmark::State& state) {
    bench::render_timed(state, pages_name, {"--paper", "letter", job_file, "pages.pdf"});
}

void draw_sheets(benchmark::State& state) {
    bench::render_timed(state, sheets_name, {"--sheet", sheet_name, job_file, "sheets.pdf"});
}

// The largest resident size, in KiB, of the built renderer drawing `input` onto sheets; 0 when
// it failed.
long renderer_memory(const char* input) {
    std::vector<std::string> words = {QUILBY_RENDER_BINARY, "--sheet", sheet_name, input,
                                      "memory.pdf"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return 0;
    }
    return usage.ru_maxrss;
}

void sheet_memory(benchmark::State& state) {
    bench::printing_program();
    for (auto _ : state) {
        quarter_kib = renderer_memory(quarter_file);
        whole_kib = renderer_memory(job_file);
    }
    if (quarter_kib == 0 || whole_kib == 0) state.SkipWithError("the renderer failed");
    state.counters["quarter KiB"] = double(quarter_kib);
    state.counters["whole KiB"] = double(whole_kib);
}

BENCHMARK(print_all)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(draw_pages)->Iterations(rounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(draw_sheets)->Iterations(rounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(sheet_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

bool goals_met() {
    const auto pages = seconds_per_run.find(pages_name);
    const auto sheets = seconds_per_run.find(sheets_name);
    std::vector<bench::figure> figures;
    if (pages != seconds_per_run.end() && sheets != seconds_per_run.end()) {
        const double pages_ms = pages->second * 1000;
        const double sheets_ms = sheets->second * 1000;
        std::printf("\n%d labels three across, %zu bytes printed: %d sheets of %s\n",
                    bench::label_total, job_bytes.size(), (bench::label_total + 29) / 30,
                    sheet_name);
        figures.push_back({sheets_name, sheets_ms, "ms",
                           "pages: " + bench::shown(pages_ms, "ms") + " (" +
                               bench::times_text(sheets_ms / pages_ms) + ")",
                           sheets_goal * pages_ms, "<= 2 x the pages"});
    }
    if (quarter_kib > 0 && whole_kib > 0) {
        figures.push_back({"sheets: memory of the whole job", double(whole_kib), "KiB",
                           "a quarter: " + bench::shown(double(quarter_kib), "KiB"),
                           memory_goal * double(quarter_kib) + memory_allowance_kib,
                           "<= 1.1 x a quarter + 4 MiB", bench::measured::work});
    }
    return bench::report(figures);
}

// Takes "--keep-job FILE" out of the arguments.
void take_keep_job_argument(int& argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--keep-job") != 0) continue;
        kept_job = std::filesystem::absolute(argv[i + 1]).string();
        std::copy(argv + i + 2, argv + argc, argv + i);
        argc -= 2;
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    take_keep_job_argument(argc, argv);
    return bench::run_render_benchmarks(argc, argv, goals_met);
}
