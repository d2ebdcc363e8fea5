#pragma once
// Checks of the error box a command puts up when it refuses.
#include <gtest/gtest.h>

#include <string>

#include "harness/harness.h"
#include "kit/keys.h"

namespace harness {

// The error box is up with this message; a key closes it.
inline void expect_refusal(session& run, const std::string& message) {
    EXPECT_TRUE(run.shows("[ Error ]")) << run.dump();
    EXPECT_TRUE(run.shows(" " + message)) << run.dump();
    run.press(kit::keys::enter);
}

}  // namespace harness
