/*
 * Turns the platform's clock reading into date and time text in a layout picked by number. Both
 * functions read the clock afresh and write into the same buffer of the kit state, so a time asked
 * for after a date replaces the date; a caller that needs both must copy the first result before
 * the second call.
 */
#include "kit/clock_text.h"

#include <cstdio>

#include "kit/detail/kit_state.h"

namespace kit {

namespace {

constexpr const char* month_names[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

platform::date_time now() {
    return kit_services().time->now();
}

// A month outside 1 to 12 gives January, so the table is never read out of bounds.
const char* month_name(int month) {
    return month_names[(month >= 1 && month <= 12) ? month - 1 : 0];
}

}  // namespace

const char* date_string(int format) {
    platform::date_time t = now();
    char* out = detail::state().clock_text;
    // sizeof does not evaluate its operand; it takes the size of the buffer itself, where sizeof
    // out would give the size of a pointer.
    constexpr std::size_t size = sizeof detail::state().clock_text;
    char year4[8], year2[4];
    std::snprintf(year4, sizeof year4, "%04d", t.year % 10000);
    // The padding keeps the leading zero: 2005 gives "05".
    std::snprintf(year2, sizeof year2, "%02d", t.year % 100);
    unsigned day = unsigned(t.day), month = unsigned(t.month);
    switch (format) {
        case 1:
            // The precision cuts the month to three letters, as in "7 Mar 05".
            std::snprintf(out, size, "%u %.3s %s", day, month_name(t.month), year2);
            break;
        case 2:
            std::snprintf(out, size, "%u-%u-%s", month, day, year2);
            break;
        case 3:
            std::snprintf(out, size, "%u/%u/%s", month, day, year2);
            break;
        case 4:
            std::snprintf(out, size, "%u/%u/%s", day, month, year2);
            break;
        default:
            // Formats from 5 up pad month and day to two digits, as in "03/07/05"; 0 and negative
            // ones give the long form, "March 7, 2005".
            if (format >= 5)
                std::snprintf(out, size, "%02u/%02u/%s", month, day, year2);
            else
                std::snprintf(out, size, "%s %u, %s", month_name(t.month), day, year4);
    }
    return out;
}

const char* time_string(int format) {
    platform::date_time t = now();
    char* out = detail::state().clock_text;
    constexpr std::size_t size = sizeof detail::state().clock_text;
    unsigned hour = unsigned(t.hour), minute = unsigned(t.minute);
    // Midnight and noon both show as 12: hour 0 gives 12, 12 stays, and 13 gives 1.
    unsigned hour12 = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
    bool morning = hour < 12;
    switch (format) {
        case 1:
            std::snprintf(out, size, "%02u:%02u:%02u", hour, minute, unsigned(t.second));
            break;
        case 2:
            std::snprintf(out, size, "%u:%02u %cM", hour12, minute, morning ? 'A' : 'P');
            break;
        case 3:
            std::snprintf(out, size, "%u:%02u%c", hour12, minute, morning ? 'a' : 'p');
            break;
        case 4:
            std::snprintf(out, size, "%u:%02u", hour12, minute);
            break;
        default:
            // From 5 up the time is on the 24-hour clock without seconds; 0 and negative formats
            // add seconds and hundredths.
            if (format >= 5)
                std::snprintf(out, size, "%02u:%02u", hour, minute);
            else
                std::snprintf(out, size, "%02u:%02u:%02u.%02u", hour, minute, unsigned(t.second),
                              unsigned(t.hundredth));
    }
    return out;
}

}  // namespace kit
