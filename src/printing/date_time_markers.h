#pragma once
// The date and time markers of a printed line: "!D0" ... "!D5" and "!T0" ... "!T5", in either
// case, each replaced by the date or time in the format of its digit.
#include <string>

namespace printing {

void expand_date_time_markers(std::string& text);

}  // namespace printing
