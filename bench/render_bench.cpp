// Drawing a big print job: QUILBY prints all 10,000 labels of a generated database three
// across (the whole program in the headless harness, the Normal engine, the bytes caught at
// the printer port), then quilby-render draws that stream as a PDF and as PNG pages.
//
// Prints the time of each beside the time QUILBY took to print, and fails (exit status 1) when
// drawing the job takes 5 s or more.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "generated_database.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/posix_command_runner.h"
#include "printing/printer_settings_file.h"
#include "render/glyph_fonts.h"
#include "render/renderer.h"
#include "shell/program_entry.h"

namespace {

namespace keys = kit::keys;
using bench::seconds_per_run;
using bench::timed;

constexpr int job_labels = 10'000;
constexpr int short_run_job_labels = 2'000;
constexpr double render_limit = 5.0;  // seconds
constexpr const char* job_file = "job.prt";
constexpr const char* print_all_name = "QUILBY print all";

// Three labels of 26 columns across, six lines deep.
std::string three_across_settings() {
    printing::printer_settings settings = printing::default_printer_settings();
    settings.label_width = 26;
    settings.labels_per_line = 3;
    return printing::encode_printer_settings(settings);
}

harness::session& printing_program() {
    if (!bench::program) {
        harness::session_options options;
        options.files = {{"dirs.qbp", bench::directory_file()},
                         {bench::label_file_name,
                          bench::generated_label_file([](int) { return std::string("SECOND"); })},
                         {"label.prt", three_across_settings()}};
        bench::program = std::make_unique<harness::session>(shell::program_main, options);
    }
    return *bench::program;
}

void print_all(benchmark::State& state) {
    harness::session& run = printing_program();
    timed(state, print_all_name, [&run] {
        run.press(keys::ctrl_l);
        run.press(keys::enter);
        run.press({keys::escape, keys::escape, harness::key_for('p'), harness::key_for('p')});
        run.press(harness::key_for('y'));
    });
    const std::string bytes = run.printers().port_bytes(0);
    std::ofstream(job_file, std::ios::binary) << bytes;
    state.counters["bytes"] = double(bytes.size());
}

void draw(benchmark::State& state, const std::string& name, const std::string& output) {
    printing_program();
    platform::posix_command_runner runner;
    std::istringstream no_input;
    std::ostringstream messages;
    render::render_environment environment{no_input, messages, messages, runner, "."};
    const std::vector<std::string> arguments = {job_file, output};
    int status = 0;
    timed(state, name, [&] { status = render::run_renderer(arguments, environment); });
    if (status != 0) state.SkipWithError(messages.str().c_str());
}

void draw_pdf(benchmark::State& state) {
    draw(state, "quilby-render PDF", "job.pdf");
}

void draw_png(benchmark::State& state) {
    draw(state, "quilby-render PNG", "job.png");
}

BENCHMARK(print_all)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(draw_pdf)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(draw_png)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bench::take_short_run_argument(argc, argv);
    bench::label_total = bench::short_run ? short_run_job_labels : job_labels;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::program.reset();
    render::release_font_caches();

    const auto printing = seconds_per_run.find(print_all_name);
    if (printing == seconds_per_run.end()) return 0;  // a filter left the print out
    std::printf("\n%d labels three across: QUILBY printed them in %.3f s\n", bench::label_total,
                printing->second);
    bool within_limit = true;
    for (const auto& [name, seconds] : seconds_per_run) {
        if (name == print_all_name) continue;
        std::printf("%-20s %8.3f s  %6.2f x the print\n", name.c_str(), seconds,
                    seconds / printing->second);
        within_limit = within_limit && seconds < render_limit;
    }
    std::printf("drawing %s %.0f s\n", within_limit ? "within" : "NOT within", render_limit);
    return within_limit ? 0 : 1;
}
