// The progress window of the import run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/harness.h"
#include "import/progress_window.h"

namespace {

// The window's interior starts at screen row 8, column 23.
constexpr int inner_row = 8, inner_col = 23;

TEST(progress_window, shows_the_file_name_and_numbers_in_full) {
    harness::workspace ws;
    import::open_progress_window("/home/user/lists/customers.txt");
    EXPECT_EQ(ws.text(inner_row - 1, inner_col + 1, 14), " Importing... ");
    EXPECT_EQ(ws.text(inner_row + 1, inner_col + 3, 30), "Importing File : customers.txt");
    EXPECT_EQ(ws.attr(inner_row + 1, inner_col + 3), 0x7E);
    EXPECT_EQ(ws.attr(inner_row + 1, inner_col + 20), 0x74);
    struct numbers {
        std::int64_t record;
        std::int32_t label;
        const char* record_text;
        const char* label_text;
    };
    // Numbers only grow during a run, so each one covers the one before.
    for (const numbers& n :
         {numbers{1, 7, "1     ", "7     "}, numbers{32767, 32768, "32767 ", "32768 "},
          numbers{100000, 2147483647, "100000", "2147483647"}}) {
        import::show_progress(n.record, n.label);
        EXPECT_EQ(ws.text(inner_row + 3, inner_col + 3, 23),
                  std::string("Record Number  : ") + n.record_text);
        EXPECT_EQ(ws.text(inner_row + 5, inner_col + 3, 17 + int(std::strlen(n.label_text))),
                  std::string(" Label Number  : ") + n.label_text);
    }
    EXPECT_EQ(ws.attr(inner_row + 5, inner_col + 24), 0x74);
}

}  // namespace
