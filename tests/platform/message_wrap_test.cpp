// The message of a terminal that is too small is wrapped to the terminal's width, so that it
// can be read whole however narrow the terminal is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ncurses_terminal.h"

namespace {

struct wrap_case {
    int width;
    std::vector<std::string> lines;
};

TEST(message_wrap, every_line_fits_and_no_word_is_lost) {
    const std::vector<std::string> message = {
        "QUILBY needs a terminal of at least 80 x 25 characters.", "This one has 20 x 10.",
        "Please make it larger; Ctrl-C ends the program."};
    const wrap_case cases[] = {
        {80, message},
        {20,
         {"QUILBY needs a", "terminal of at least", "80 x 25 characters.", "This one has 20 x",
          "10.", "Please make it", "larger; Ctrl-C ends", "the program."}},
        {6, {"QUILBY", "needs", "a",      "termin", "al of",  "at",     "least",  "80 x", "25",
             "charac", "ters.", "This",   "one",    "has 20", "x 10.",  "Please", "make", "it",
             "larger", ";",     "Ctrl-C", "ends",   "the",    "progra", "m."}},
    };
    for (const wrap_case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(platform::wrap_words(message, c.width), c.lines);
    }
}

TEST(message_wrap, a_terminal_without_columns_gets_no_lines) {
    EXPECT_TRUE(platform::wrap_words({"QUILBY"}, 0).empty());
}

}  // namespace
