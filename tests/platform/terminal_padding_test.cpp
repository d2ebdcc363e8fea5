// Terminfo strings reach the terminal without their padding marks: a vt100's "$<5>" is a
// delay for tputs, never text on the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/curses_screen.h"

namespace {

TEST(terminal_padding, marks_go_and_everything_else_stays) {
    struct padding_case {
        std::string capability;
        std::string sent;
    };
    const padding_case cases[] = {
        {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
        {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
        {"$<2>\x1b[m$<2*/>x$<1.5>", "\x1b[mx"},
        {"$5 and $<> and $<x> and $<3", "$5 and $<> and $<x> and $<3"},
        {"", ""},
    };
    for (const padding_case& c : cases)
        EXPECT_EQ(platform::without_padding(c.capability), c.sent) << c.capability;
}

}  // namespace
