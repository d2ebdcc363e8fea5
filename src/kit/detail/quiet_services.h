#pragma once
// Services that do nothing, for whatever the kit is started without: no output, no keys, a
// clock standing at its first value, no printer, no commands, one drive on the current
// directory. The kit and the program then call every service without asking first.
#include "platform/services.h"

namespace kit::detail {

// `given` with each service it lacks replaced by its do-nothing stand-in.
platform::services with_quiet_defaults(const platform::services& given);

}  // namespace kit::detail
