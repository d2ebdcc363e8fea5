// The built program in a real pseudo-terminal (a detached tmux session) in an empty
// directory: the main screen appears with its colours, the terminal's keys drive the menus,
// and Quit ends the program with exit status 4.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

class program_in_terminal : public testing::Test {
  protected:
    std::optional<support::temp_directory> scratch;
    fs::path dir;
    std::optional<support::tmux_program> terminal;  // ends before the directory goes

    void SetUp() override {
        if (!support::tmux_program::available()) GTEST_SKIP() << "tmux is not installed";
        dir = scratch.emplace().path();
        terminal.emplace(dir);
    }

    // Starts the program in the empty directory and waits for its main screen.
    void start_program() {
        ASSERT_TRUE(terminal->start(QUILBY_BINARY));
        ASSERT_TRUE(support::eventually([&] { return shows("Info window"); })) << screen();
    }
    // Keys and the text they show (with `shown` false: take away).
    struct step {
        const char* keys;
        const char* text;
        bool shown;
    };
    // Types each step's keys and awaits its effect before the next key goes.
    void walk(std::initializer_list<step> steps) {
        for (const step& s : steps) {
            ASSERT_TRUE(send(s.keys));
            EXPECT_TRUE(support::eventually([&] { return shows(s.text) == s.shown; }))
                << s.keys << "\n"
                << screen();
        }
    }
    bool send(const std::string& keys) { return terminal->send(keys); }
    std::string screen(bool attributes = false) { return terminal->screen(attributes); }
    bool shows(const std::string& text) { return terminal->shows(text); }
    std::string exit_status() { return terminal->exit_status(); }
};

TEST_F(program_in_terminal, shows_the_main_screen_and_quits_with_status_four) {
    start_program();
    const std::string shown = screen();
    for (const char* text :
         {"Files    Labels     Printing     Searching     Macros      Others      Quit",
          "Search window", "Label window", "Info window", "Database loaded: NONE",
          "Print engine: Normal", "Position", "1:UNUSED MACRO",
          "F1-Help  F2-Add  F3-Back  F4-Forward  F5-Edit  F6-Type  F7-Mark  F9/10 Match",
          "Label # [      ]   Print [    ]    Marked [   ]"}) {
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    }

    ASSERT_TRUE(send("q"));
    EXPECT_EQ(exit_status(), "4\n");
    EXPECT_EQ(fs::file_size(dir / "macronam.qbp"), 930u);
    EXPECT_EQ(fs::file_size(dir / "macros.dat"), 6200u);
    EXPECT_EQ(fs::file_size(dir / "sername.qbp"), 930u);
    EXPECT_EQ(fs::file_size(dir / "serial.dat"), 1550u);
}

// The clock ticks while a question waits: the terminal's cursor stays where the question put
// it, never on the clock the last frame wrote.
TEST_F(program_in_terminal, the_cursor_stays_at_the_question_while_the_clock_ticks) {
    std::string directory = "Customers" + std::string(20, ' ');
    for (int slot = 1; slot < 100; ++slot)
        directory += "    UNUSED DIRECTORY SLOT    ";
    std::string label = std::string(40, '\0') + "Ann" + std::string(37, '\0');
    label += std::string(200, '\0') + std::string("01\0", 3);
    support::write_file_bytes(dir / "dirs.qbp", directory);
    support::write_file_bytes(dir / "labdb0.ldb", label);
    start_program();
    walk({{"C-l", "Customers", true}, {"Enter", "Number of labels: 1", true}});
    walk({{"C-d", "this label?", true}});
    const std::string asked = terminal->cursor();
    const std::string time_shown = screen().substr(screen().find("Time:"), 14);
    EXPECT_TRUE(support::eventually(
        [&] { return screen().find(time_shown) == std::string::npos; }));  // it has ticked
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(terminal->cursor(), asked);
    EXPECT_NE(terminal->cursor().rfind("3,", 0), 0u) << terminal->cursor();  // the clock's row
    ASSERT_TRUE(send("n"));
}

// A colour change (an escape sequence "ESC [ digits ; ... m") right before `text` in a
// captured line, and another right after it.
bool stands_out(const std::string& line, const std::string& text) {
    const std::string after = text + "\x1b[";
    for (std::size_t at = line.find(after); at != std::string::npos;
         at = line.find(after, at + 1)) {
        const std::size_t escape = line.rfind("\x1b[", at);
        if (escape == std::string::npos || at == 0 || line[at - 1] != 'm') continue;
        const std::string codes = line.substr(escape + 2, at - 1 - (escape + 2));
        if (codes.find_first_not_of("0123456789;") == std::string::npos) return true;
    }
    return false;
}

TEST_F(program_in_terminal, red_key_names_and_hot_letters_stand_out) {
    start_program();
    std::istringstream lines(screen(true));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 25u);
    for (const char* name : {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F9/10"})
        EXPECT_TRUE(stands_out(rows[24], name)) << name << "\n" << rows[24];
    // The selection bar on "Files"; each other bar item's first letter.
    EXPECT_TRUE(stands_out(rows[0], "Files")) << rows[0];
    for (const char* hot : {"L", "P", "S", "M", "O", "Q"})
        EXPECT_TRUE(stands_out(rows[0], hot)) << hot << "\n" << rows[0];
    ASSERT_TRUE(send("q"));
    EXPECT_EQ(exit_status(), "4\n");
}

// The arrow keys, Esc and Enter of a real terminal drive the menus. Each key's effect is
// awaited before the next key goes, so that a lone Esc is never read together with it.
TEST_F(program_in_terminal, arrow_keys_esc_and_enter_drive_the_menus) {
    start_program();
    ASSERT_NO_FATAL_FAILURE(walk({step{"p", "printer setUp", true},
                                  {"e", "backround Speed: 2", true},
                                  {"Escape", "backround Speed: 2", false},
                                  {"Escape", "printer setUp", false},
                                  {"Right Down", "Add search info", true},
                                  {"Left", "printer setUp", true},
                                  {"Left", "Add label          (F2)", true},
                                  {"Left", "Load database  (Cntrl L)", true},
                                  {"Left", "Load database  (Cntrl L)", false}}));
    ASSERT_TRUE(send("Enter"));
    EXPECT_EQ(exit_status(), "4\n");
}

// A left click (press and release, as the terminal sends them) on a cell counted from 0, in
// the SGR encoding the program asks for or in the classic one ("ESC [ M" and three bytes,
// each with 32 added, the column and row counted from 1) that a terminal without SGR sends.
enum class mouse_encoding { sgr, classic };

std::string left_click(int row, int col, mouse_encoding encoding) {
    if (encoding == mouse_encoding::classic) {
        const std::string cell{char(col + 33), char(row + 33)};
        return "\x1b[M " + cell + "\x1b[M#" + cell;
    }
    const std::string cell = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m";
}

// The terminal's mouse: a click of the left button picks what is under the pointer, whichever
// encoding the terminal sends.
class clicking : public program_in_terminal, public testing::WithParamInterface<mouse_encoding> {};

TEST_P(clicking, the_bar_opens_a_menu_and_clicking_an_item_runs_it) {
    start_program();
    auto click = [&](int row, int col) {  // counted from 0
        std::string hex;  // the bytes as the terminal sends them, past the shell unchanged
        for (unsigned char byte : left_click(row, col, GetParam())) {
            char digits[4];
            std::snprintf(digits, sizeof digits, " %02x", byte);
            hex += digits;
        }
        return send("-H" + hex);
    };
    ASSERT_TRUE(click(0, 63));  // "Others" on the bar
    EXPECT_TRUE(support::eventually([&] { return shows("Move windows"); })) << screen();
    ASSERT_TRUE(click(5, 52));  // "Credits"
    EXPECT_TRUE(support::eventually([&] { return shows("QUILBY V1.0"); })) << screen();
    ASSERT_TRUE(send("x"));
    EXPECT_TRUE(support::eventually([&] { return !shows("QUILBY V1.0"); })) << screen();
    ASSERT_TRUE(click(0, 3));  // "Files" on the bar, while Others is open
    EXPECT_TRUE(support::eventually([&] { return shows("Load database  (Cntrl L)"); })) << screen();
    EXPECT_FALSE(shows("Move windows"));
    ASSERT_TRUE(send("Escape"));
    EXPECT_TRUE(support::eventually([&] { return !shows("Load database  (Cntrl L)"); }))
        << screen();
    ASSERT_TRUE(send("q"));
    EXPECT_EQ(exit_status(), "4\n");
}

INSTANTIATE_TEST_SUITE_P(encodings, clicking,
                         testing::Values(mouse_encoding::sgr, mouse_encoding::classic),
                         [](const auto& param_info) {
                             return param_info.param == mouse_encoding::sgr ? "sgr" : "classic";
                         });

// A macro recorded in the terminal adds a label; Ctrl-F1 plays it and a second label lands
// on disk. Each recorded key is awaited on the counter before the next one goes, since a key
// that arrives while the program is still busy is not recorded.
TEST_F(program_in_terminal, recorded_macro_adds_a_second_label_when_played_with_ctrl_f1) {
    std::string directory = "Customers" + std::string(20, ' ');
    for (int slot = 1; slot < 100; ++slot)
        directory += "    UNUSED DIRECTORY SLOT    ";
    support::write_file_bytes(dir / "dirs.qbp", directory);
    start_program();
    auto press = [&](const std::string& keys, const std::string& awaited) {
        ASSERT_TRUE(terminal->press(keys, awaited)) << keys << "\n" << screen();
    };
    press("C-l", "Database directory");
    press("Enter", "Database loaded: Customers");
    press("C-r", "you wish to record.");
    press("Enter", "Please enter a name for this macro.");
    press("-l Adder", "Adder");
    press("Enter", "Press any key to proceed with the");
    press("Space", "** RECORDING MACRO **");

    std::vector<std::string> recorded = {"F2", "A", "n", "n"};
    recorded.insert(recorded.end(), 11, "Enter");  // through the label form's eleven fields
    recorded.push_back("y");                       // "Do you wish to add this label?"
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        char counter[32];
        std::snprintf(counter, sizeof counter, "%03d/199", int(i + 1));
        press(recorded[i], counter);
    }
    const fs::path labels = dir / "labdb0.ldb";
    ASSERT_TRUE(
        support::eventually([&] { return fs::exists(labels) && fs::file_size(labels) == 283; }));
    press("C-r", "MACRO SUCCESFULLY RECORDED - PRESS ANY KEY");
    press("Space", "F1-Help  F2-Add");
    EXPECT_TRUE(shows("1:Adder")) << screen();

    ASSERT_TRUE(send("C-F1"));
    ASSERT_TRUE(support::eventually([&] { return fs::file_size(labels) == 2 * 283; })) << screen();
    const std::string bytes = support::file_bytes(labels);
    EXPECT_EQ(bytes.substr(0, 283), bytes.substr(283));
    EXPECT_EQ(bytes.substr(40, 4), "Ann ");
    ASSERT_TRUE(support::eventually([&] { return shows("Label # [     2]"); })) << screen();

    ASSERT_TRUE(send("q"));
    EXPECT_EQ(exit_status(), "4\n");
}

// Letters typed on a UTF-8 terminal reach a label as the PC's code page 437 bytes: e acute
// 0x82, u with two dots 0x81, sharp s 0xE1. One that code page 437 lacks (o with a stroke) is
// refused as the field refuses any character it does not take.
TEST_F(program_in_terminal, letters_typed_in_the_add_form_are_stored_in_code_page_437) {
    std::string directory = "Customers" + std::string(20, ' ');
    for (int slot = 1; slot < 100; ++slot)
        directory += "    UNUSED DIRECTORY SLOT    ";
    support::write_file_bytes(dir / "dirs.qbp", directory);
    start_program();
    auto press = [&](const std::string& keys, const std::string& awaited) {
        ASSERT_TRUE(terminal->press(keys, awaited)) << keys << "\n" << screen();
    };
    press("C-l", "Database directory");
    press("Enter", "Database loaded: Customers");
    press("F2", "Label # [     1]");
    ASSERT_TRUE(terminal->send_text("Jos\u00E9 M\u00FCller"));
    ASSERT_TRUE(support::eventually([&] { return shows("Jos\u00E9 M\u00FCller"); })) << screen();
    ASSERT_TRUE(send("Enter"));
    ASSERT_TRUE(terminal->send_text("Stra\u00DFe 5 S\u00F8ren"));
    ASSERT_TRUE(support::eventually([&] { return shows("Stra\u00DFe 5 Sren"); })) << screen();
    for (int field = 1; field < 11; ++field)  // line 2 to the copies
        ASSERT_TRUE(send("Enter"));
    ASSERT_TRUE(send("y"));
    const fs::path labels = dir / "labdb0.ldb";
    ASSERT_TRUE(support::eventually([&] {
        return fs::exists(labels) && fs::file_size(labels) == 283;
    })) << screen();
    const std::string bytes = support::file_bytes(labels);
    EXPECT_EQ(bytes.substr(40, 12), "Jos\x82 M\x81ller ");  // the form pads with blanks
    EXPECT_EQ(bytes.substr(80, 14),
              "Stra\xE1"
              "e 5 Sren ");
    ASSERT_TRUE(send("q"));
    EXPECT_EQ(exit_status(), "4\n");
}

// A macro that starts itself again plays on and on; Ctrl-\, standing for both Shift keys,
// stops it.
TEST_F(program_in_terminal, shift_stand_in_stops_a_macro_that_plays_itself) {
    std::string names;
    for (int slot = 1; slot <= 31; ++slot) {
        std::string name = slot == 1 ? "Loop" : "UNUSED MACRO" + std::string(17, ' ');
        name.resize(30, '\0');
        names += name;
    }
    std::string keys(6200, '\0');
    keys.replace(0, 4, std::string("\x00\x4D\x00\x5E", 4));  // Right, then Ctrl-F1
    support::write_file_bytes(dir / "macronam.qbp", names);
    support::write_file_bytes(dir / "macros.dat", keys);
    start_program();
    ASSERT_TRUE(send("C-F1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(shows("Playback stopped.")) << screen();
    ASSERT_TRUE(send("'C-\\'"));
    ASSERT_TRUE(support::eventually([&] { return shows("Playback stopped."); })) << screen();
    ASSERT_TRUE(send("Space"));
    ASSERT_TRUE(support::eventually([&] { return !shows("Playback stopped."); })) << screen();
    EXPECT_EQ(support::file_bytes(dir / "macros.dat"), keys);
    ASSERT_TRUE(send("q"));
    EXPECT_EQ(exit_status(), "4\n");
}

}  // namespace

// F1 in a terminal, started in a directory without a help file: the help file the build put
// beside the program is found; a cross-reference and PgDn lead on, Esc goes back.
TEST_F(program_in_terminal, help_from_the_file_beside_the_program) {
    start_program();
    ASSERT_NO_FATAL_FAILURE(walk({step{"F1", "FILES MENU", true},
                                  {"Enter", "LOAD DATABASE  (Ctrl-L)", true},
                                  {"PageDown", "LOAD DATABASE: WHAT CAN GO WRONG", true},
                                  {"Escape", "[ Help ]", false}}));
    EXPECT_TRUE(shows("Info window")) << screen();
    EXPECT_FALSE(fs::exists(dir / "QUILBY.HLP"));
    ASSERT_TRUE(send("q"));
    EXPECT_EQ(exit_status(), "4\n");
}
