/*
 * Turns the fields of a date_time into text, with the format number choosing the layout and
 * snprintf keeping the result within a fixed local buffer. In both functions the default branch
 * serves two cases: numbers from 5 up, and 0 together with any negative number.
 */
#include "core/clock_text.h"

#include <cstdio>

namespace core {

namespace {

constexpr const char* month_names[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
constexpr std::size_t text_size = 40;  // the longest text of any format, with room to spare

// A month outside 1 to 12 gives January, which keeps the index inside the table; the numeric
// formats print such a month as it is.
const char* month_name(int month) {
    return month_names[(month >= 1 && month <= 12) ? month - 1 : 0];
}

}  // namespace

std::string date_text(const platform::date_time& t, int format) {
    char out[text_size];
    char year4[8], year2[4];
    // The remainders bound the length, so both buffers hold even a negative year: -99 takes three
    // characters and the NUL. 2026 gives "2026" and "26", 2005 gives "05" for the short form.
    std::snprintf(year4, sizeof year4, "%04d", t.year % 10000);
    std::snprintf(year2, sizeof year2, "%02d", t.year % 100);
    const unsigned day = unsigned(t.day), month = unsigned(t.month);
    switch (format) {
        case 1:
            // %.3s prints at most three letters of the name, so March becomes "Mar".
            std::snprintf(out, sizeof out, "%u %.3s %s", day, month_name(t.month), year2);
            break;
        case 2:
            std::snprintf(out, sizeof out, "%u-%u-%s", month, day, year2);
            break;
        case 3:
            std::snprintf(out, sizeof out, "%u/%u/%s", month, day, year2);
            break;
        case 4:
            std::snprintf(out, sizeof out, "%u/%u/%s", day, month, year2);
            break;
        default:
            if (format >= 5)
                std::snprintf(out, sizeof out, "%02u/%02u/%s", month, day, year2);
            else
                std::snprintf(out, sizeof out, "%s %u, %s", month_name(t.month), day, year4);
    }
    return out;
}

std::string time_text(const platform::date_time& t, int format) {
    char out[text_size];
    const unsigned hour = unsigned(t.hour), minute = unsigned(t.minute);
    // Hour 0 shows as 12 and 13 as 1, while 12 stays 12. Since morning covers only hours below 12,
    // midnight reads 12 AM and noon 12 PM.
    const unsigned hour12 = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    const bool morning = hour < 12;
    switch (format) {
        case 1:
            std::snprintf(out, sizeof out, "%02u:%02u:%02u", hour, minute, unsigned(t.second));
            break;
        case 2:
            std::snprintf(out, sizeof out, "%u:%02u %cM", hour12, minute, morning ? 'A' : 'P');
            break;
        case 3:
            std::snprintf(out, sizeof out, "%u:%02u%c", hour12, minute, morning ? 'a' : 'p');
            break;
        case 4:
            std::snprintf(out, sizeof out, "%u:%02u", hour12, minute);
            break;
        default:
            if (format >= 5)
                std::snprintf(out, sizeof out, "%02u:%02u", hour, minute);
            else
                std::snprintf(out, sizeof out, "%02u:%02u:%02u.%02u", hour, minute,
                              unsigned(t.second), unsigned(t.hundredth));
    }
    return out;
}

}  // namespace core
