/*
 * Checks the date and time texts of six formats each against fixed moments.
 */
#include <gtest/gtest.h>

#include "core/clock_text.h"

namespace {

TEST(clock_text, date_formats) {
    // Month 3 and day 7 differ and have one digit, so the texts show both the order of the parts
    // and the leading zeros.
    const platform::date_time t{2026, 3, 7, 9, 5, 4, 3};
    const char* expected[] = {"March 7, 2026", "7 Mar 26", "3-7-26",
                              "3/7/26",        "7/3/26",   "03/07/26"};
    for (int format = 0; format < 6; ++format)
        EXPECT_EQ(core::date_text(t, format), expected[format]) << format;
    // 9 is beyond the six formats and reads like format 5.
    EXPECT_EQ(core::date_text(t, 9), "03/07/26");
}

TEST(clock_text, time_formats_on_both_clocks) {
    struct time_case {
        int hour;
        const char* expected[6];
    };
    // Hours 0 and 12 both show as 12 on the twelve-hour clock, told apart by AM and PM; 23 becomes
    // 11.
    const time_case cases[] = {
        {0, {"00:05:04.03", "00:05:04", "12:05 AM", "12:05a", "12:05", "00:05"}},
        {9, {"09:05:04.03", "09:05:04", "9:05 AM", "9:05a", "9:05", "09:05"}},
        {12, {"12:05:04.03", "12:05:04", "12:05 PM", "12:05p", "12:05", "12:05"}},
        {23, {"23:05:04.03", "23:05:04", "11:05 PM", "11:05p", "11:05", "23:05"}},
    };
    for (const time_case& c : cases) {
        const platform::date_time t{2026, 3, 7, c.hour, 5, 4, 3};
        for (int format = 0; format < 6; ++format)
            EXPECT_EQ(core::time_text(t, format), c.expected[format]) << c.hour << " " << format;
    }
}

}  // namespace
