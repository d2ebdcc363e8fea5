#pragma once
// How every benchmark reports: each figure beside the baseline it is judged against, and its
// goal. The benchmark fails (exit status 1) when a figure breaks its goal.
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct figure {
    std::string name;
    double value = 0;
    std::string unit;      // "ms", "%", "bytes" ...
    std::string baseline;  // what the figure is set beside, with its value
    double limit = 0;      // the goal: the figure stays at or under it
    std::string goal;      // the goal as the reader should see it
};

// A number with the digits that matter for a table.
inline std::string shown(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, value < 10 ? "%.2f %s" : "%.0f %s", value, unit);
    return text;
}

// Prints the figures as a table; true when every one meets its goal.
inline bool report(const std::vector<figure>& figures) {
    bool all_met = true;
    std::printf("\n%-34s %14s   %-34s %s\n", "figure", "now", "baseline", "goal");
    for (const figure& f : figures) {
        const bool met = f.value <= f.limit;
        all_met = all_met && met;
        const std::string now = shown(f.value, f.unit.c_str());
        std::printf("%-34s %14s   %-34s %s  %s\n", f.name.c_str(), now.c_str(), f.baseline.c_str(),
                    f.goal.c_str(), met ? "met" : "NOT MET");
    }
    std::printf("%s\n", all_met ? "every goal met" : "a goal is NOT met");
    return all_met;
}

}  // namespace bench
