#pragma once
#include <cstdint>

namespace platform {

struct date_time {
    int year = 1990;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
    int hundredth = 0;
};

class clock {
public:
    virtual ~clock() = default;
    virtual date_time now() = 0;
    // Milliseconds from an arbitrary start, never going backwards.
    virtual std::int64_t monotonic_ms() = 0;
};

}  // namespace platform
