// Print all over 100,000 labels with "!#" on line 2 and the definition taken from a slot, so
// that every label writes the advanced number back to "serial.dat", beside the same job over
// the same labels without the marker. The whole program runs in the headless harness with the
// Normal engine, printing to the file that stands for the first printer port.
//
// Reports the ratio beside the plain job's time, and fails (exit status 1) when the serial job
// takes 2 times the plain one or more.
#include <benchmark/benchmark.h>

#include "figures.h"
#include "generated_database.h"

#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"

namespace {

namespace keys = kit::keys;
using bench::record_size;
using bench::seconds_per_run;

constexpr double ratio_limit = 2.0;
constexpr std::size_t line2_offset = 4 * 10 + 40;  // after the four keys and line 1
constexpr std::size_t line_width = 40;

// The generated labels with line 2 replaced by the text.
std::string labels_with_line2(const std::string& line2) {
    std::string bytes = bench::generated_label_file([](int) { return std::string("KEY"); });
    std::string field = line2;
    field.resize(line_width, '\0');
    for (std::size_t at = 0; at + record_size <= bytes.size(); at += record_size)
        bytes.replace(at + line2_offset, line_width, field);
    return bytes;
}

// Slot 0 holds the numbered labels, slot 1 the same without the marker.
std::string two_database_directory() {
    std::string bytes = "Numbered" + std::string(21, ' ') + "Plain" + std::string(24, ' ');
    for (int slot = 2; slot < 100; ++slot)
        bytes += "    UNUSED DIRECTORY SLOT    ";
    return bytes;
}

harness::session& program() {
    if (!bench::program) {
        bench::program = std::make_unique<harness::session>(shell::program_main);
        harness::session& run = *bench::program;
        run.write_file("dirs.qbp", two_database_directory());
        run.write_file("labdb0.ldb", labels_with_line2("No. !#"));
        run.write_file("labdb1.ldb", labels_with_line2("No. 1"));
        // A definition saved to slot 0, so that every number is written back there.
        run.press({harness::key_for('o'), harness::key_for('s'), harness::key_for('d')});
        for (const char* field : {"No. !#", "1", "1"}) {
            run.press(keys::ctrl_u);
            run.type(field);
            run.press(keys::enter);
        }
        run.type("2");
        run.press(keys::ctrl_enter);
        run.press(keys::enter);
        run.type("Benchmark");
        run.press({keys::enter, keys::escape, keys::escape, keys::escape});
    }
    return *bench::program;
}

void load_database(harness::session& run, int slot) {
    run.press({keys::escape, keys::escape, keys::ctrl_l});
    for (int i = 0; i < slot; ++i)
        run.press(keys::down);
    run.press(keys::enter);
}

void print_all(harness::session& run) {
    run.press({keys::escape, keys::escape, harness::key_for('p'), harness::key_for('p')});
    run.press(harness::key_for('y'));
}

void print_all_without_serial_numbers(benchmark::State& state) {
    harness::session& run = program();
    load_database(run, 1);
    bench::timed(state, "plain", [&run] { print_all(run); });
}

void print_all_writing_every_number_back(benchmark::State& state) {
    harness::session& run = program();
    load_database(run, 0);
    bench::timed(state, "serial", [&run] { print_all(run); });
}

BENCHMARK(print_all_without_serial_numbers)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(print_all_writing_every_number_back)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Prints the figures beside their goals; true when every one is met.
bool goals_met() {
    const auto plain = seconds_per_run.find("plain");
    const auto serial = seconds_per_run.find("serial");
    if (plain == seconds_per_run.end() || serial == seconds_per_run.end()) return true;
    const std::vector<bench::figure> figures = {
        {"serial job / plain job", serial->second / plain->second, "x",
         "print all without: " + bench::shown(plain->second * 1000, "ms"), ratio_limit, "< 2 x"},
    };
    return bench::report(figures);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_and_judge(argc, argv, goals_met) ? 0 : 1;
}
