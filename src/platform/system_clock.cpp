#include "platform/system_clock.h"

#include <ctime>

namespace platform {

date_time system_clock::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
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
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace platform
