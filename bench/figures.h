#pragma once
// How every benchmark reports: each figure beside the baseline it is judged against, measured
// in the same run, and its goal.
//
// A full run (scripts/bench) judges every goal exactly: a figure over its goal fails the
// benchmark (exit status 1). A short run (./test) shares a busy machine, where a time can
// grow for reasons of its own: a time over its goal only prints "goal missed on this run", and
// fails only beyond twice its goal, a real regression. Work counted (bytes, calls) does not
// depend on the machine and is judged exactly in both.
#include <cstdio>
#include <string>
#include <vector>

#include "short_run.h"

namespace bench {

enum class measured { time, work };

struct figure {
    std::string name;
    double value = 0;
    std::string unit;      // "ms", "%", "bytes" ...
    std::string baseline;  // what the figure is set beside, with its value
    double limit = 0;      // the goal: the figure stays at or under it
    std::string goal;      // the goal as the reader should see it
    measured kind = measured::time;
};

// How far over its goal a time of a short run may be before it counts as a regression.
constexpr double short_run_tolerance = 2.0;

// A number with the digits that matter for a table.
inline std::string shown(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, value < 10 ? "%.2f %s" : "%.0f %s", value, unit);
    return text;
}

// "3.00 x block read: 12.5 ms" style baselines.
inline std::string times_text(double factor) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f x", factor);
    return text;
}

enum class verdict { met, missed_on_this_run, not_met };

inline verdict judged(const figure& f) {
    if (f.value <= f.limit) return verdict::met;
    const bool tolerant = short_run && f.kind == measured::time;
    if (tolerant && f.value <= short_run_tolerance * f.limit) return verdict::missed_on_this_run;
    return verdict::not_met;
}

inline const char* verdict_text(verdict v) {
    switch (v) {
        case verdict::met:
            return "met";
        case verdict::missed_on_this_run:
            return "goal missed on this run";
        case verdict::not_met:
            break;
    }
    return short_run ? "NOT MET (beyond twice the goal)" : "NOT MET";
}

// Prints the figures as a table; false when one of them fails the benchmark.
inline bool report(const std::vector<figure>& figures) {
    bool passed = true;
    bool all_met = true;
    std::printf("\n%-40s %14s   %-44s %-24s %s\n", "figure", "now", "baseline", "goal", "verdict");
    for (const figure& f : figures) {
        const verdict v = judged(f);
        all_met = all_met && v == verdict::met;
        passed = passed && v != verdict::not_met;
        const std::string now = shown(f.value, f.unit.c_str());
        std::printf("%-40s %14s   %-44s %-24s %s\n", f.name.c_str(), now.c_str(),
                    f.baseline.c_str(), f.goal.c_str(), verdict_text(v));
    }
    std::printf("%s\n", all_met  ? "every goal met"
                        : passed ? "goal missed on this run (a short run on a busy machine)"
                                 : "a goal is NOT met");
    return passed;
}

}  // namespace bench
