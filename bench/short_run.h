#pragma once
// Every benchmark has a short run (the --short argument): a smaller workload with the same
// limits, quick enough for ./test to run on every change so that a slowdown fails the tests.
#include <algorithm>
#include <cstring>

namespace bench {

inline bool short_run = false;

// A short run shares the machine with whatever else runs (the other tests, other builds),
// which only ever adds to a figure: a goal it misses is measured again, up to this many rounds
// in all, each figure keeping its best, before it counts.
constexpr int short_run_rounds = 5;

// Takes --short out of the arguments (before Google Benchmark reads them) and notes it.
inline void take_short_run_argument(int& argc, char** argv) {
    char** end = std::remove_if(argv + 1, argv + argc,
                                [](const char* arg) { return std::strcmp(arg, "--short") == 0; });
    short_run = end != argv + argc;
    argc = int(end - argv);
}

}  // namespace bench
