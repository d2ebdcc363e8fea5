#pragma once
// What the renderer's benchmarks share: QUILBY prints all the labels of a generated database
// three across (the whole program in the headless harness, the Normal engine, the bytes caught
// at the printer port), and quilby-render draws that stream in the benchmark's process.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/printer_settings.h"
#include "generated_database.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "platform/posix_command_runner.h"
#include "render/glyph_fonts.h"
#include "render/renderer.h"
#include "shell/program_entry.h"
#include "short_run.h"

namespace bench {

// The job: 10,000 labels; the short run prints 2,000.
constexpr int job_labels = 10'000;
constexpr int short_run_job_labels = 2'000;
constexpr const char* job_file = "job.prt";

// Three labels of 26 columns across, six lines deep.
inline std::string three_across_settings() {
    core::printer_settings settings = core::default_printer_settings();
    settings.label_width = 26;
    settings.labels_per_line = 3;
    return core::encode_printer_settings(settings);
}

// The program with the generated database and the three-across settings, shared by every
// benchmark of a binary.
inline harness::session& printing_program() {
    if (!program) {
        harness::session_options options;
        options.files = {
            {"dirs.qbp", directory_file()},
            {label_file_name, generated_label_file([](int) { return std::string("SECOND"); })},
            {"label.prt", three_across_settings()}};
        program = std::make_unique<harness::session>(shell::program_main, options);
    }
    return *program;
}

// Times Print all of the database (as `name`), keeps the printed stream in `job_file` and
// gives it.
inline std::string print_all_three_across(benchmark::State& state, const std::string& name) {
    harness::session& run = printing_program();
    timed(state, name, [&run] {
        run.press(kit::keys::ctrl_l);
        run.press(kit::keys::enter);
        run.press(
            {kit::keys::escape, kit::keys::escape, harness::key_for('p'), harness::key_for('p')});
        run.press(harness::key_for('y'));
    });
    std::string bytes = run.printers().port_bytes(0);
    std::ofstream(job_file, std::ios::binary) << bytes;
    state.counters["bytes"] = double(bytes.size());
    return bytes;
}

// Times the renderer run with `arguments` in this process (as `name`); a failed run fails the
// benchmark with the renderer's message.
inline void render_timed(benchmark::State& state, const std::string& name,
                         const std::vector<std::string>& arguments) {
    printing_program();
    platform::posix_command_runner runner;
    std::istringstream no_input;
    std::ostringstream messages;
    render::render_environment environment{no_input, messages, messages, runner, "."};
    int status = 0;
    timed(state, name, [&] { status = render::run_renderer(arguments, environment); });
    if (status != 0) state.SkipWithError(messages.str().c_str());
}

// Runs the benchmarks of the binary on the job's labels, then judges them with `goals_met`
// (after the program and the renderer's fonts are let go); the exit status.
inline int run_render_benchmarks(int argc, char** argv, const std::function<bool()>& goals_met) {
    take_short_run_argument(argc, argv);
    label_total = short_run ? short_run_job_labels : job_labels;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    program.reset();
    render::release_font_caches();
    const bool met = goals_met();
    benchmark::Shutdown();
    return met ? 0 : 1;
}

}  // namespace bench
