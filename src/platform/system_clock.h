#pragma once
// The computer's clock: local date and time, and a monotonic millisecond count.
#include "platform/services.h"

namespace platform {

class system_clock : public clock {
  public:
    date_time now() override;
    std::int64_t monotonic_ms() override;
};

}  // namespace platform
