#pragma once
// The computer's clock: local date and time, and a monotonic millisecond count.
#include "platform/services.h"

namespace platform {

class system_clock : public clock {
  public:
    // The conversion to local time is made once a second; within the second only the
    // hundredths change.
    date_time now() override;
    std::int64_t monotonic_ms() override;

  private:
    std::int64_t converted_second_ = -1;
    date_time converted_{};
};

}  // namespace platform
