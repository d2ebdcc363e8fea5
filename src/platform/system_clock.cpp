#include "platform/system_clock.h"

#include <ctime>

namespace platform {

namespace {

// The coarse clocks are read from the last timer tick (a few milliseconds at most behind),
// several times cheaper than the precise ones; hundredths of a second and the program's
// millisecond intervals (key looks, frame pacing, idle passes) need no finer reading, and a
// long loop such as a print job reads the clock for every label.
#ifdef CLOCK_REALTIME_COARSE
constexpr clockid_t wall_clock_id = CLOCK_REALTIME_COARSE;
#else
constexpr clockid_t wall_clock_id = CLOCK_REALTIME;
#endif
#ifdef CLOCK_MONOTONIC_COARSE
constexpr clockid_t steady_clock_id = CLOCK_MONOTONIC_COARSE;
#else
constexpr clockid_t steady_clock_id = CLOCK_MONOTONIC;
#endif

}  // namespace

date_time system_clock::now() {
    timespec ts{};
    clock_gettime(wall_clock_id, &ts);
    if (std::int64_t(ts.tv_sec) != converted_second_) {
        std::tm local{};
        localtime_r(&ts.tv_sec, &local);
        converted_.year = local.tm_year + 1900;
        converted_.month = local.tm_mon + 1;
        converted_.day = local.tm_mday;
        converted_.hour = local.tm_hour;
        converted_.minute = local.tm_min;
        converted_.second = local.tm_sec;
        converted_second_ = std::int64_t(ts.tv_sec);
    }
    date_time t = converted_;
    t.hundredth = int(ts.tv_nsec / 10'000'000);
    return t;
}

std::int64_t system_clock::monotonic_ms() {
    timespec ts{};
    clock_gettime(steady_clock_id, &ts);
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace platform
