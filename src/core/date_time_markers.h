#pragma once
// The date and time markers of a printed line: "!D0" ... "!D5" and "!T0" ... "!T5", in either
// case, each replaced by the date or time in the format of its digit.
#include <string>

#include "platform/services.h"

namespace core {

// Replaces every marker of the text with the date or time of `now`; anything else that starts
// with "!" stays as it is.
void expand_date_time_markers(std::string& text, const platform::date_time& now);

}  // namespace core
