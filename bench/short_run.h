#pragma once
// Every benchmark has a short run (the --short argument): a smaller workload with the same
// goals, quick enough for ./test to run on every change, judged leniently on its times (see
// figures.h). scripts/bench runs the full benchmarks.
#include <algorithm>
#include <cstring>

namespace bench {

inline bool short_run = false;

// A figure is the median of its rounds. A short run whose figures fail is measured again, up
// to this many times in all, the new rounds joining the old in the median, before it counts.
constexpr int short_run_rounds = 3;

// Takes --short out of the arguments (before Google Benchmark reads them) and notes it.
inline void take_short_run_argument(int& argc, char** argv) {
    char** end = std::remove_if(argv + 1, argv + argc,
                                [](const char* arg) { return std::strcmp(arg, "--short") == 0; });
    short_run = end != argv + argc;
    argc = int(end - argv);
}

}  // namespace bench
