// PC attributes as the terminal is asked to show them, for terminal descriptions with 256, 16,
// 8 and no colours.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/curses_colours.h"
#include "platform/pipe_terminal.h"

namespace {

using platform::terminal_look;

// The xterm 256-colour entries that stand for the PC's sixteen colours.
constexpr int palette_256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                 240, 63, 83, 87, 203, 207, 227, 231};
// ANSI colour numbers of the PC's colours (the PC counts blue, green, red as bits 0-2).
constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

TEST(terminal_colours, a_256_colour_terminal_shows_the_pc_palette_with_blink) {
    platform::pipe_terminal terminal("xterm-256color");
    ASSERT_TRUE(terminal.ok());
    platform::curses_colours colours;
    for (int attribute = 0; attribute < 256; ++attribute) {
        terminal_look look = colours.shown(std::uint8_t(attribute));
        EXPECT_EQ(look.foreground, palette_256[attribute & 0x0F]) << attribute;
        EXPECT_EQ(look.background, palette_256[(attribute >> 4) & 0x07]) << attribute;
        EXPECT_EQ(look.blink, (attribute & 0x80) != 0) << attribute;
        EXPECT_FALSE(look.bold || look.reverse) << attribute;
    }
}

TEST(terminal_colours, a_16_colour_terminal_uses_the_bright_colours_for_the_bright_half) {
    platform::pipe_terminal terminal("xterm-16color");
    ASSERT_TRUE(terminal.ok());
    platform::curses_colours colours;
    for (int attribute = 0; attribute < 128; ++attribute) {
        int foreground = attribute & 0x0F;
        terminal_look look = colours.shown(std::uint8_t(attribute));
        EXPECT_EQ(look.foreground, ansi[foreground & 7] + (foreground >= 8 ? 8 : 0)) << attribute;
        EXPECT_EQ(look.background, ansi[attribute >> 4]) << attribute;
        EXPECT_FALSE(look.bold) << attribute;
    }
}

class eight_colours : public ::testing::TestWithParam<const char*> {};

TEST_P(eight_colours, bright_colours_are_bold) {
    platform::pipe_terminal terminal(GetParam());
    ASSERT_TRUE(terminal.ok());
    platform::curses_colours colours;
    for (int attribute = 0; attribute < 256; ++attribute) {
        int foreground = attribute & 0x0F;
        terminal_look look = colours.shown(std::uint8_t(attribute));
        EXPECT_EQ(look.foreground, ansi[foreground & 7]) << attribute;
        EXPECT_EQ(look.background, ansi[(attribute >> 4) & 7]) << attribute;
        EXPECT_EQ(look.bold, foreground >= 8) << attribute;
        EXPECT_EQ(look.blink, (attribute & 0x80) != 0) << attribute;
    }
}

INSTANTIATE_TEST_SUITE_P(descriptions, eight_colours, ::testing::Values("linux", "xterm"));

// Without colours the screen stays readable, and what colour sets apart stays apart.
TEST(terminal_colours, without_colours_highlights_stay_apart) {
    platform::pipe_terminal terminal("vt100");
    ASSERT_TRUE(terminal.ok());
    platform::curses_colours colours;
    struct case_ {
        std::uint8_t attribute;
        bool bold;
        bool reverse;
    };
    constexpr case_ cases[] = {
        {0x07, false, false},  // normal text
        {0x08, false, false},  // shadow
        {0x0F, true, false},   // the menu's selection bar
        {0x70, false, true},   // menu bar and status line
        {0x74, true, true},    // their red hot keys
        {0x17, false, true},   // the label window's captions
        {0x1E, true, true},    // and its yellow values
        {0x4F, true, true},    // error box
        {0x30, false, true},   // info window
    };
    for (const case_& c : cases) {
        terminal_look look = colours.shown(c.attribute);
        EXPECT_EQ(look.bold, c.bold) << int(c.attribute);
        EXPECT_EQ(look.reverse, c.reverse) << int(c.attribute);
        EXPECT_FALSE(look.blink) << int(c.attribute);
    }
    EXPECT_TRUE(colours.shown(0xF0).blink);
}

}  // namespace
