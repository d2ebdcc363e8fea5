#pragma once
// A date and a time of day as text, in the formats the program offers: 0-5 for each, a number
// past 5 giving format 5.
#include <string>

#include "platform/services.h"

namespace core {

// 0 "March 7, 2026", 1 "7 Mar 26", 2 "3-7-26", 3 "3/7/26", 4 "7/3/26", 5 "03/07/26".
std::string date_text(const platform::date_time& t, int format);
// 0 "09:05:04.03", 1 "09:05:04", 2 "9:05 AM", 3 "9:05a", 4 "9:05", 5 "09:05".
std::string time_text(const platform::date_time& t, int format);

}  // namespace core
