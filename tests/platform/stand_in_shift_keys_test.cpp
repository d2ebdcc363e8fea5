// The key that stands for holding both Shift keys holds them for a moment only.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/stand_in_shift_keys.h"

namespace {

using platform::stand_in_shift_keys;

struct step {
    enum { type, look } what;
    std::int64_t at_ms;
    bool held = false;  // for a look: whether both Shift keys count as held
};

struct stand_in_case {
    const char* name;
    std::vector<step> steps;
};

class stand_in : public ::testing::TestWithParam<stand_in_case> {};

TEST_P(stand_in, holds_the_shift_keys_for_a_moment) {
    stand_in_shift_keys keys;
    for (const step& s : GetParam().steps) {
        if (s.what == step::type) {
            keys.typed(s.at_ms);
        } else {
            EXPECT_EQ(keys.held(s.at_ms), s.held) << GetParam().name << " at " << s.at_ms;
        }
    }
}

constexpr std::int64_t hold = stand_in_shift_keys::hold_ms;

INSTANTIATE_TEST_SUITE_P(
    presses, stand_in,
    ::testing::Values(
        stand_in_case{"never typed", {{step::look, 0, false}}},
        stand_in_case{"looked at soon", {{step::type, 100}, {step::look, 100 + hold, true}}},
        // A press while nothing looks (no macro playing) is not found by a later look.
        stand_in_case{"looked at much later", {{step::type, 100}, {step::look, 101 + hold, false}}},
        stand_in_case{"one look uses the press up",
                      {{step::type, 0}, {step::look, 10, true}, {step::look, 20, false}}},
        // Held down, the key repeats and keeps the Shift keys held.
        stand_in_case{"repeating",
                      {{step::type, 0},
                       {step::type, hold},
                       {step::type, 2 * hold},
                       {step::look, 3 * hold, true}}}),
    [](const ::testing::TestParamInfo<stand_in_case>& test_case) {
        std::string name = test_case.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
