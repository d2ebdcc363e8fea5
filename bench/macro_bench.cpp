// A played macro against the same keys typed: 99 Right keys move the bar menu's selection,
// once typed ahead in one burst and once played by Ctrl-F1, with the beep and the pause set to
// nothing. The whole program runs in the headless harness, so each played key costs a key
// wait, an idle pass that feeds it and what the menu does with it.
//
// Prints the median time per key of both; goal: a played key takes at most twice a typed one,
// so that a macro keeps up with the program whatever the menu does with its keys.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "figures.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "macros/macro_state.h"
#include "shell/program_entry.h"
#include "short_run.h"

namespace {

namespace keys = kit::keys;

constexpr int macro_length = 99;
constexpr double typed_keys_goal = 2.0;

// "macronam.qbp" naming slot 1, and "macros.dat" with 99 Right keys in its list.
void write_macro_files() {
    std::string names;
    for (int slot = 1; slot <= 31; ++slot) {
        std::string name = slot == 1 ? "Rights" : "UNUSED MACRO" + std::string(17, ' ');
        name.resize(30, '\0');
        names += name;
    }
    std::string lists(6200, '\0');
    for (int i = 0; i < macro_length; ++i) {
        lists[2 * i] = char(keys::right & 0xFF);
        lists[2 * i + 1] = char(keys::right >> 8);
    }
    std::ofstream("macronam.qbp", std::ios::binary) << names;
    std::ofstream("macros.dat", std::ios::binary) << lists;
}

template <typename Work>
double median_us_per_key(int runs, Work work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count() / macro_length);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bench::take_short_run_argument(argc, argv);
    const int runs = bench::short_run ? 5 : 50;
    harness::session program([] {
        write_macro_files();
        return shell::program_main();
    });
    macros::state().beep_duration = 0;
    macros::state().key_pause = 0;

    const double typed = median_us_per_key(runs, [&] {
        for (int i = 0; i < macro_length; ++i)
            program.queue(keys::right);
        program.settle();
    });
    const double played =
        median_us_per_key(runs, [&] { program.press(keys::ctrl_function_key(1)); });
    // Every played key beeps once (silently here): the macro played all its keys every time.
    const std::vector<std::string> sounds = program.speaker().events();
    if (std::count(sounds.begin(), sounds.end(), std::string("on 2100")) != runs * macro_length) {
        std::fprintf(stderr, "macro_bench: the macro did not play all its keys\n");
        return 2;
    }

    using bench::shown;
    const std::vector<bench::figure> figures = {
        {"time per played key", played, "us", "a typed key: " + shown(typed, "us"),
         typed_keys_goal * typed, "<= 2 x a typed key"},
    };
    return bench::report(figures) ? 0 : 1;
}
