// Console output at the screen cursor and the standard printer device.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/console.h"
#include "kit/screen.h"

namespace {

TEST(dos_putc, writes_at_the_cursor_keeping_the_attribute_and_obeys_controls) {
    harness::workspace w;
    kit::screen_fill({.top = 0, .left = 0, .bottom = 24, .right = 79}, '.', 0x1E);
    struct step {
        const char* text;
        int row, col;  // where the cursor ends
    };
    const step steps[] = {
        {"ab", 3, 7}, {"\b", 3, 6},   {"X", 3, 7},    {"\r", 3, 0},       {"\n", 4, 0},
        {"\a", 4, 0}, {"\r\b", 4, 0}, {"wrap", 5, 1}, {"\n\n\n\n", 9, 1},
    };
    kit::set_screen_cursor(3, 5);
    for (const step& st : steps) {
        if (std::string(st.text) == "wrap") kit::set_screen_cursor(4, 77);
        kit::dos_puts(st.text);
        EXPECT_EQ(kit::screen_cursor_row(), st.row) << st.text;
        EXPECT_EQ(kit::screen_cursor_col(), st.col) << st.text;
    }
    EXPECT_EQ(w.text(3, 4, 4), ".aX.");
    EXPECT_EQ(w.text(4, 76, 4), ".wra");
    EXPECT_EQ(w.text(5, 0, 2), "p.");
    EXPECT_EQ(w.attr(3, 5), 0x1E);
    EXPECT_EQ(w.terminal.bells(), 1);
    // On the bottom row the cursor stays there: the last cell is written, nothing scrolls.
    kit::set_screen_cursor(24, 78);
    kit::dos_puts("yz\n!");
    EXPECT_EQ(w.text(24, 0, 1), "!");
    EXPECT_EQ(w.text(24, 78, 2), "yz");
    EXPECT_EQ(w.text(23, 0, 1), ".");
    EXPECT_EQ(kit::screen_cursor_row(), 24);
    kit::set_screen_cursor(2, INT_MAX);
    kit::dos_puts("off");
    EXPECT_EQ(kit::screen_cursor_col(), INT_MAX);
    EXPECT_EQ(w.text(2, 0, 3), "...");
    EXPECT_EQ(w.text(3, 0, 3), "...");
}

TEST(printer_output, line_feeds_get_a_carriage_return_and_formatted_text_is_cut_at_255) {
    harness::workspace w;
    kit::printer_putc('A');
    kit::printer_putc('\n');
    kit::printer_printf("%d-%s\n", 42, "x");
    EXPECT_EQ(w.printers.standard_bytes(), "A\r\n42-x\r\n");
    // A formatted text goes to the device in one piece; a character on its own.
    EXPECT_EQ(w.printers.standard_pieces(),
              (std::vector<std::string>{"A", "\r", "\n", "42-x\r\n"}));
    kit::printer_printf("%s\n", std::string(300, 'p').c_str());
    EXPECT_EQ(w.printers.standard_bytes().size(), 9u + 255u);
    kit::printer_printf("%s", "");
    kit::printer_printf("\n\n%c", 'z');
    EXPECT_EQ(w.printers.standard_bytes().substr(9 + 255), "\r\n\r\nz");
    EXPECT_EQ(w.printers.port_bytes(0), "");
}

}  // namespace
