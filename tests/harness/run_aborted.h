#pragma once

namespace harness {

// Thrown from the fake input to unwind a program that a test is done with.
struct run_aborted {};

}  // namespace harness
