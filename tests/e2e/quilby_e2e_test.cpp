// The built program in a real pseudo-terminal (a detached tmux session) in an empty
// directory: the main screen appears with its colours, the terminal's keys drive the menus,
// and Quit ends the program with exit status 4.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Polls until the condition holds; a generous limit keeps a slow machine from failing.
bool eventually(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

class ProgramInTerminal : public testing::Test {
  protected:
    std::optional<support::temp_directory> scratch;
    fs::path dir;
    fs::path socket;  // tmux's own socket, beside the directory, removed with it
    std::string tmux;

    void SetUp() override {
        if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
        dir = scratch.emplace().path();
        socket = dir.string() + ".tmux";
        tmux = "tmux -u -f /dev/null -S '" + socket.string() + "'";
    }
    void TearDown() override {
        if (tmux.empty()) return;
        std::system((tmux + " kill-server > /dev/null 2>&1").c_str());
        std::error_code error;
        scratch.reset();
        fs::remove(socket, error);
    }

    int tmux_command(const std::string& arguments) {
        return std::system((tmux + " " + arguments + " > /dev/null 2>&1").c_str());
    }
    // The pane's text; with `attributes`, its colour changes as escape sequences too.
    std::string screen(bool attributes = false) {
        const fs::path capture = dir / ".." / (dir.filename().string() + ".screen");
        const std::string options = attributes ? " -p -e" : " -p";
        std::system(
            (tmux + " capture-pane" + options + " -t main > '" + capture.string() + "' 2>/dev/null")
                .c_str());
        std::string text = read_text(capture);
        std::error_code error;
        fs::remove(capture, error);
        return text;
    }
    fs::path status_file() const { return dir / ".." / (dir.filename().string() + ".status"); }
    // Starts the program in the empty directory and waits for its main screen.
    void start_program() {
        const std::string program = "cd '" + dir.string() +
                                    "' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 '" + QUILBY_BINARY +
                                    "'; echo \\$? > '" + status_file().string() + "'";
        ASSERT_EQ(tmux_command("new-session -d -s main -x 80 -y 25 \"" + program + "\""), 0);
        ASSERT_TRUE(eventually([&] { return shows("Info window"); })) << screen();
    }
    bool shows(const std::string& text) { return screen().find(text) != std::string::npos; }
    // The exit status the program ended with, once it has ended.
    std::string exit_status() {
        const fs::path status = status_file();
        eventually([&] { return fs::exists(status) && !read_text(status).empty(); });
        std::string text = read_text(status);
        std::error_code error;
        fs::remove(status, error);
        return text;
    }
};

TEST_F(ProgramInTerminal, ShowsTheMainScreenAndQuitsWithStatusFour) {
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

    ASSERT_EQ(tmux_command("send-keys -t main q"), 0);
    EXPECT_EQ(exit_status(), "4\n");
    EXPECT_EQ(fs::file_size(dir / "macronam.qbp"), 930u);
    EXPECT_EQ(fs::file_size(dir / "macros.dat"), 6200u);
    EXPECT_EQ(fs::file_size(dir / "sername.qbp"), 930u);
    EXPECT_EQ(fs::file_size(dir / "serial.dat"), 1550u);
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

TEST_F(ProgramInTerminal, RedKeyNamesAndHotLettersStandOut) {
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
    ASSERT_EQ(tmux_command("send-keys -t main q"), 0);
    EXPECT_EQ(exit_status(), "4\n");
}

// The arrow keys, Esc and Enter of a real terminal drive the menus. Each key's effect is
// awaited before the next key goes, so that a lone Esc is never read together with it.
TEST_F(ProgramInTerminal, ArrowKeysEscAndEnterDriveTheMenus) {
    start_program();
    struct step {
        const char* keys;
        const char* text;
        bool shown;
    };
    for (step s : {step{"p", "printer setUp", true},
                   {"e", "backround Speed: 2", true},
                   {"Escape", "backround Speed: 2", false},
                   {"Escape", "printer setUp", false},
                   {"Right Down", "Add search info", true},
                   {"Left", "printer setUp", true},
                   {"Left", "Add label          (F2)", true},
                   {"Left", "Load database  (Cntrl L)", true},
                   {"Left", "Load database  (Cntrl L)", false}}) {
        ASSERT_EQ(tmux_command(std::string("send-keys -t main ") + s.keys), 0);
        EXPECT_TRUE(eventually([&] { return shows(s.text) == s.shown; })) << s.keys << "\n"
                                                                          << screen();
    }
    ASSERT_EQ(tmux_command("send-keys -t main Enter"), 0);
    EXPECT_EQ(exit_status(), "4\n");
}

// The terminal's mouse: the program asks for SGR reports, and a click of the left button
// (press and release, as the terminal sends them) picks what is under the pointer.
TEST_F(ProgramInTerminal, ClickingTheBarOpensAMenuAndClickingAnItemRunsIt) {
    start_program();
    auto click = [&](int row, int col) {  // counted from 0
        const std::string cell = std::to_string(col + 1) + ";" + std::to_string(row + 1);
        const std::string report = "\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m";
        std::string hex;  // the bytes as the terminal sends them, past the shell unchanged
        for (unsigned char byte : report) {
            char digits[4];
            std::snprintf(digits, sizeof digits, " %02x", byte);
            hex += digits;
        }
        return tmux_command("send-keys -t main -H" + hex);
    };
    ASSERT_EQ(click(0, 63), 0);  // "Others" on the bar
    EXPECT_TRUE(eventually([&] { return shows("Move windows"); })) << screen();
    ASSERT_EQ(click(5, 52), 0);  // "Credits"
    EXPECT_TRUE(eventually([&] { return shows("QUILBY V1.0"); })) << screen();
    ASSERT_EQ(tmux_command("send-keys -t main x"), 0);
    EXPECT_TRUE(eventually([&] { return !shows("QUILBY V1.0"); })) << screen();
    ASSERT_EQ(click(0, 3), 0);  // "Files" on the bar, while Others is open
    EXPECT_TRUE(eventually([&] { return shows("Load database  (Cntrl L)"); })) << screen();
    EXPECT_FALSE(shows("Move windows"));
    ASSERT_EQ(tmux_command("send-keys -t main Escape"), 0);
    EXPECT_TRUE(eventually([&] { return !shows("Load database  (Cntrl L)"); })) << screen();
    ASSERT_EQ(tmux_command("send-keys -t main q"), 0);
    EXPECT_EQ(exit_status(), "4\n");
}

// A macro recorded in the terminal adds a label; Ctrl-F1 plays it and a second label lands
// on disk. Each recorded key is awaited on the counter before the next one goes, since a key
// that arrives while the program is still busy is not recorded.
TEST_F(ProgramInTerminal, RecordedMacroAddsASecondLabelWhenPlayedWithCtrlF1) {
    std::string directory = "Customers" + std::string(20, ' ');
    for (int slot = 1; slot < 100; ++slot)
        directory += "    UNUSED DIRECTORY SLOT    ";
    std::ofstream(dir / "dirs.qbp", std::ios::binary) << directory;
    start_program();
    auto send = [&](const std::string& keys, const std::string& awaited) {
        ASSERT_EQ(tmux_command("send-keys -t main " + keys), 0);
        ASSERT_TRUE(eventually([&] { return shows(awaited); })) << keys << "\n" << screen();
    };
    send("C-l", "Database directory");
    send("Enter", "Database loaded: Customers");
    send("C-r", "you wish to record.");
    send("Enter", "Please enter a name for this macro.");
    send("-l Adder", "Adder");
    send("Enter", "Press any key to proceed with the");
    send("Space", "** RECORDING MACRO **");

    std::vector<std::string> recorded = {"F2", "A", "n", "n"};
    recorded.insert(recorded.end(), 11, "Enter");  // through the label form's eleven fields
    recorded.push_back("y");                       // "Do you wish to add this label?"
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        char counter[32];
        std::snprintf(counter, sizeof counter, "%03d/199", int(i + 1));
        send(recorded[i], counter);
    }
    const fs::path labels = dir / "labdb0.ldb";
    ASSERT_TRUE(eventually([&] { return fs::exists(labels) && fs::file_size(labels) == 283; }));
    send("C-r", "MACRO SUCCESFULLY RECORDED - PRESS ANY KEY");
    send("Space", "F1-Help  F2-Add");
    EXPECT_TRUE(shows("1:Adder")) << screen();

    ASSERT_EQ(tmux_command("send-keys -t main C-F1"), 0);
    ASSERT_TRUE(eventually([&] { return fs::file_size(labels) == 2 * 283; })) << screen();
    const std::string bytes = read_text(labels);
    EXPECT_EQ(bytes.substr(0, 283), bytes.substr(283));
    EXPECT_EQ(bytes.substr(40, 4), "Ann ");
    ASSERT_TRUE(eventually([&] { return shows("Label # [     2]"); })) << screen();

    ASSERT_EQ(tmux_command("send-keys -t main q"), 0);
    EXPECT_EQ(exit_status(), "4\n");
}

// A macro that starts itself again plays on and on; Ctrl-\, standing for both Shift keys,
// stops it.
TEST_F(ProgramInTerminal, ShiftStandInStopsAMacroThatPlaysItself) {
    std::string names;
    for (int slot = 1; slot <= 31; ++slot) {
        std::string name = slot == 1 ? "Loop" : "UNUSED MACRO" + std::string(17, ' ');
        name.resize(30, '\0');
        names += name;
    }
    std::string keys(6200, '\0');
    keys.replace(0, 4, std::string("\x00\x4D\x00\x5E", 4));  // Right, then Ctrl-F1
    std::ofstream(dir / "macronam.qbp", std::ios::binary) << names;
    std::ofstream(dir / "macros.dat", std::ios::binary) << keys;
    start_program();
    ASSERT_EQ(tmux_command("send-keys -t main C-F1"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(shows("Playback stopped.")) << screen();
    ASSERT_EQ(tmux_command("send-keys -t main 'C-\\'"), 0);
    ASSERT_TRUE(eventually([&] { return shows("Playback stopped."); })) << screen();
    ASSERT_EQ(tmux_command("send-keys -t main Space"), 0);
    ASSERT_TRUE(eventually([&] { return !shows("Playback stopped."); })) << screen();
    EXPECT_EQ(read_text(dir / "macros.dat"), keys);
    ASSERT_EQ(tmux_command("send-keys -t main q"), 0);
    EXPECT_EQ(exit_status(), "4\n");
}

}  // namespace

// F1 in a terminal, started in a directory without a help file: the help file the build put
// beside the program is found; a cross-reference and PgDn lead on, Esc goes back.
TEST_F(ProgramInTerminal, HelpFromTheFileBesideTheProgram) {
    start_program();
    struct step {
        const char* keys;
        const char* text;
        bool shown;
    };
    for (step s : {step{"F1", "FILES MENU", true},
                   {"Enter", "LOAD DATABASE  (Ctrl-L)", true},
                   {"PageDown", "LOAD DATABASE: WHAT CAN GO WRONG", true},
                   {"Escape", "[ Help ]", false}}) {
        ASSERT_EQ(tmux_command(std::string("send-keys -t main ") + s.keys), 0);
        EXPECT_TRUE(eventually([&] { return shows(s.text) == s.shown; })) << s.keys << "\n"
                                                                          << screen();
    }
    EXPECT_TRUE(shows("Info window")) << screen();
    EXPECT_FALSE(fs::exists(dir / "QUILBY.HLP"));
    ASSERT_EQ(tmux_command("send-keys -t main q"), 0);
    EXPECT_EQ(exit_status(), "4\n");
}
