// The built program in a real pseudo-terminal (a detached tmux session) in an empty
// directory: the main screen appears, Q on the bar quits with exit status 4.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "harness/temp_dir.h"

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
    fs::path dir;
    std::string tmux;

    void SetUp() override {
        if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
        dir = harness::make_temp_dir();
        tmux = "tmux -u -f /dev/null -L quilby-e2e-" + dir.filename().string();
    }
    void TearDown() override {
        if (tmux.empty()) return;
        std::system((tmux + " kill-server > /dev/null 2>&1").c_str());
        std::error_code error;
        fs::remove_all(dir, error);
    }

    int tmux_command(const std::string& arguments) {
        return std::system((tmux + " " + arguments + " > /dev/null 2>&1").c_str());
    }
    std::string screen() {
        const fs::path capture = dir / ".." / (dir.filename().string() + ".screen");
        std::system(
            (tmux + " capture-pane -p -t main > '" + capture.string() + "' 2>/dev/null").c_str());
        std::string text = read_text(capture);
        std::error_code error;
        fs::remove(capture, error);
        return text;
    }
};

TEST_F(ProgramInTerminal, ShowsTheMainScreenAndQuitsWithStatusFour) {
    const fs::path status = dir / ".." / (dir.filename().string() + ".status");
    const std::string program = "cd '" + dir.string() + "' && env LANG=C.UTF-8 LC_ALL=C.UTF-8 '" +
                                QUILBY_BINARY + "'; echo \\$? > '" + status.string() + "'";
    ASSERT_EQ(tmux_command("new-session -d -s main -x 80 -y 25 \"" + program + "\""), 0);

    ASSERT_TRUE(eventually([&] { return screen().find("Info window") != std::string::npos; }))
        << screen();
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
    ASSERT_TRUE(eventually([&] { return fs::exists(status) && !read_text(status).empty(); }));
    EXPECT_EQ(read_text(status), "4\n");
    std::error_code error;
    fs::remove(status, error);
    EXPECT_EQ(fs::file_size(dir / "macronam.qbp"), 930u);
    EXPECT_EQ(fs::file_size(dir / "macros.dat"), 6200u);
    EXPECT_EQ(fs::file_size(dir / "sername.qbp"), 930u);
    EXPECT_EQ(fs::file_size(dir / "serial.dat"), 1550u);
}

}  // namespace
