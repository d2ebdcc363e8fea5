#pragma once
// What the fuzz targets share: a broken property stops the run where it is found.

// Stops the run (a crash the fuzzer reports with its input) when the condition is false.
inline void require(bool condition) {
    if (!condition) __builtin_trap();
}
