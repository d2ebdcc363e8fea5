// The progress of a long import: a bar redrawn in place on a terminal, a line at every quarter
// elsewhere, nothing for a small file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "labels_tool/progress_meter.h"

namespace {

std::string shown(bool terminal, std::size_t total, const std::vector<std::size_t>& steps) {
    std::ostringstream err;
    labels_tool::progress_meter progress(err, terminal, total);
    for (std::size_t done : steps)
        progress.show(done);
    progress.finish();
    return err.str();
}

TEST(progress_meter, shows_a_bar_on_a_terminal_and_quarters_elsewhere) {
    constexpr std::size_t total = 4'000'000;
    const std::vector<std::size_t> steps = {0,         total / 10, total / 4, total / 4 + 1,
                                            total / 2, total};
    EXPECT_EQ(shown(false, total, steps),
              "quilby-labels: 25% read\nquilby-labels: 50% read\nquilby-labels: 100% read\n");
    const std::string bar = shown(true, total, steps);
    EXPECT_TRUE(bar.starts_with("\r[" + std::string(40, ' ') + "] 0%\r[####" +
                                std::string(36, ' ') + "] 10%"))
        << bar;
    EXPECT_TRUE(bar.ends_with("\r[" + std::string(40, '#') + "] 100%\n")) << bar;
    EXPECT_EQ(shown(true, 1000, {0, 500, 1000}), "");
}

}  // namespace
