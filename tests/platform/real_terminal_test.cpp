// The built program in a real pseudo-terminal: it leaves the terminal as it found it, however
// it ends, and it asks for a larger terminal instead of drawing into a small one.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Generous: only a broken program takes this long.
constexpr int patience_ms = 20'000;
// What ncurses sends to enter and to leave xterm's full-screen mode.
constexpr const char* full_screen_on = "\x1b[?1049h";
constexpr const char* full_screen_off = "\x1b[?1049l";

fs::path built_program() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "quilby";
}

class real_terminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(built_program())) GTEST_SKIP() << "quilby is not built";
    }
    void TearDown() override { program_.reset(); }

    void start(int rows, int cols,
               const std::vector<std::string>& environment = {"TERM=xterm-256color"}) {
        support::pty_process::options how;
        how.program = built_program().string();
        how.directory = dir_.path().string();
        how.environment = environment;
        how.rows = rows;
        how.cols = cols;
        std::string error;
        program_ = support::pty_process::start(how, error);
        ASSERT_TRUE(program_) << error;
        ASSERT_TRUE(program_->started_in_line_mode());
    }

    // Reads the first frame whole: the status line is its last row. The program may be slow
    // to draw it (it creates its start-up files first), so no quiet window stands for it.
    std::string read_main_screen() {
        std::string shown = program_->read_until("Match", patience_ms);
        return shown + program_->read_until_quiet(300, patience_ms);
    }
    // Sends keys and reads on until `text` has been drawn.
    std::string send_and_await(const char* keys, const char* text) {
        program_->send(keys);
        return program_->read_until(text, patience_ms);
    }

    support::temp_directory dir_;
    std::unique_ptr<support::pty_process> program_;
};

class ending_signal : public real_terminal, public ::testing::WithParamInterface<int> {};

TEST_P(ending_signal, puts_the_terminal_back_and_ends_the_program) {
    start(25, 80);
    std::string shown = program_->read_until(full_screen_on, patience_ms);
    ASSERT_NE(shown.find(full_screen_on), std::string::npos);
    EXPECT_FALSE(program_->line_mode());

    program_->send_signal(GetParam());
    std::string last = program_->read_until(full_screen_off, patience_ms);
    EXPECT_NE(last.find(full_screen_off), std::string::npos);
    ASSERT_TRUE(program_->wait_for_end(patience_ms));
    EXPECT_EQ(program_->end_signal(), GetParam());
    EXPECT_TRUE(program_->line_mode());
}

INSTANTIATE_TEST_SUITE_P(signals, ending_signal, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// The terminals the screen is drawn on, a serial console's vt100 among them: whatever the
// terminal description says, its padding marks never reach the screen as text.
class terminal_type : public real_terminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(terminal_type, the_main_screen_is_drawn_without_padding_marks) {
    start(25, 80, {std::string("TERM=") + GetParam()});
    const std::string shown = read_main_screen();
    EXPECT_NE(shown.find("Info window"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("$<"), std::string::npos) << shown;
    program_->send_signal(SIGTERM);
    ASSERT_TRUE(program_->wait_for_end(patience_ms));
    EXPECT_TRUE(program_->line_mode());
}

INSTANTIATE_TEST_SUITE_P(terminals, terminal_type,
                         ::testing::Values("xterm-256color", "vt100", "vt102"),
                         [](const auto& param_info) {
                             std::string name = param_info.param;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST_F(real_terminal, a_small_terminal_gets_a_message_and_ctrl_c_ends_the_program) {
    start(24, 80);
    // The message's last line is drawn last.
    std::string shown = program_->read_until("Ctrl-C ends the program.", patience_ms);
    EXPECT_NE(shown.find("QUILBY needs a terminal of at least 80 x 25 characters."),
              std::string::npos);
    EXPECT_NE(shown.find("This one has 80 x 24."), std::string::npos);
    program_->send("\x03");
    ASSERT_TRUE(program_->wait_for_end(patience_ms));
    EXPECT_EQ(program_->end_signal(), SIGINT);
    EXPECT_TRUE(program_->line_mode());
}

TEST_F(real_terminal, the_screen_comes_back_when_the_terminal_is_large_enough_again) {
    start(24, 80);
    program_->read_until("Ctrl-C ends the program.", patience_ms);
    program_->resize(25, 80);
    std::string shown = program_->read_until("Match", patience_ms);
    EXPECT_NE(shown.find("F1"), std::string::npos) << shown;  // the status line, redrawn
    program_->resize(25, 79);
    shown = program_->read_until("Ctrl-C ends the program.", patience_ms);
    EXPECT_NE(shown.find("This one has 79 x 25."), std::string::npos) << shown;
    program_->resize(30, 100);
    shown = program_->read_until("Match", patience_ms);
    EXPECT_NE(shown.find("F1"), std::string::npos) << shown;
    program_->send_signal(SIGTERM);
    ASSERT_TRUE(program_->wait_for_end(patience_ms));
    EXPECT_TRUE(program_->line_mode());
}

// A label file that can be neither opened nor created is told in an error box, and the
// program goes on; it ends as usual and leaves the terminal as it found it.
TEST_F(real_terminal, a_label_file_that_cannot_be_opened_is_told_and_the_program_goes_on) {
    fs::create_directory(dir_.path() / "labdb0.ldb");
    start(25, 80);
    read_main_screen();
    send_and_await("\x0c", "UNUSED DIRECTORY SLOT");  // Ctrl-L
    send_and_await("\r", "Please enter a name");      // the first slot
    const std::string shown = send_and_await("x\r", "Database cannot be opened.");  // a name
    EXPECT_NE(shown.find("Database cannot be opened."), std::string::npos) << shown;
    program_->send("\r");  // closes the error box
    program_->read_reply(300, patience_ms);
    program_->send("q");
    ASSERT_TRUE(program_->wait_for_end(patience_ms));
    EXPECT_EQ(program_->exit_status(), 4);
    EXPECT_TRUE(program_->line_mode());
}

// Only the cells that change are sent: a move of the menu bar costs a few cells, not a screen.
TEST_F(real_terminal, a_change_sends_only_the_changed_cells) {
    start(25, 80);
    std::string first = read_main_screen();
    program_->send("\x1b[C");  // Right: the bar moves from "Files" to "Labels"
    std::string change = program_->read_reply(500, patience_ms);
    ASSERT_GT(first.size(), 5000u);
    EXPECT_FALSE(change.empty());
    EXPECT_LT(change.size(), first.size() / 10) << ::testing::PrintToString(change);
}

// Reads until the clock's next tick has been sent: the next one is a second away.
std::string wait_for_tick(support::pty_process& program) {
    return program.read_reply(50, patience_ms);
}

// Each frame goes out in one write, and a tick of the clock sends only a move and the digits:
// the attribute the previous tick left in force is not sent again.
TEST_F(real_terminal, a_frame_is_one_write_without_sequences_already_in_force) {
    start(25, 80);
    read_main_screen();
    wait_for_tick(*program_);
    const std::string tick = wait_for_tick(*program_);
    EXPECT_EQ(tick.find('m'), std::string::npos) << ::testing::PrintToString(tick);
    EXPECT_LT(tick.size(), 20u) << ::testing::PrintToString(tick);
    ASSERT_EQ(tick.rfind("\x1b[", 0), 0u) << ::testing::PrintToString(tick);
    // The clock's row, as the tick moved to it: "ESC [ row ;".
    const std::string clock_row = tick.substr(0, tick.find(';') + 1);

    // A tick of its own may still fall between the key and the count on a busy machine; the
    // count is taken again then (the next key moves the bar back), and the last one is judged.
    long writes = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        wait_for_tick(*program_);
        const long writes_before = program_->used().write_calls;
        // Right or Left: the bar moves between "Files" and "Labels".
        program_->send(attempt % 2 == 0 ? "\x1b[C" : "\x1b[D");
        const std::string change = program_->read_reply(200, patience_ms);
        writes = program_->used().write_calls - writes_before;
        EXPECT_FALSE(change.empty());
        const bool tick_of_its_own = writes > 1 && change.find(clock_row) != std::string::npos;
        if (!tick_of_its_own) break;
    }
    EXPECT_EQ(writes, 1);
}

// The terminal descriptions name the start of a mouse report as their mouse key: xterm's the
// SGR "ESC [ <", tmux's, screen's and the Linux console's the classic "ESC [ M" and three
// bytes. A report cut short (a line that lost its end) is dropped, and the keys after it still
// work: here an Enter in the same burst, which opens the Files menu. Whole reports still click.
struct mouse_terminal_case {
    const char* type;
    const char* cut_short;  // a report's start, then an Enter
    const char* click;      // a press and a release on "Others", row 0 and column 63
};

class mouse_terminal : public real_terminal,
                       public ::testing::WithParamInterface<mouse_terminal_case> {};

TEST_P(mouse_terminal, a_mouse_report_cut_short_leaves_the_keys_after_it_working) {
    start(25, 80, {std::string("TERM=") + GetParam().type});
    read_main_screen();
    std::string shown = send_and_await(GetParam().cut_short, "Load database  (Cntrl L)");
    EXPECT_NE(shown.find("Load database  (Cntrl L)"), std::string::npos) << shown;
    // A click on "Others" opens its menu ("Move windows", its "M" in the hot colour).
    shown = send_and_await(GetParam().click, "ove windows");
    EXPECT_NE(shown.find("ove windows"), std::string::npos) << shown;
    program_->send_signal(SIGTERM);
    ASSERT_TRUE(program_->wait_for_end(patience_ms));
    EXPECT_TRUE(program_->line_mode());
}

// A classic report's bytes: the button code, the column and the row, each with 32 added, and
// the column and row counted from 1 (" `!" is the left button at row 0, column 63; "#" the
// release).
INSTANTIATE_TEST_SUITE_P(
    terminals, mouse_terminal,
    ::testing::Values(mouse_terminal_case{"xterm-256color", "\x1b[<0;64\r",
                                          "\x1b[<0;64;1M\x1b[<0;64;1m"},
                      mouse_terminal_case{"tmux-256color", "\x1b[M `\r", "\x1b[M `!\x1b[M#`!"},
                      mouse_terminal_case{"screen", "\x1b[M\r", "\x1b[M `!\x1b[M#`!"},
                      mouse_terminal_case{"linux", "\x1b[M \r", "\x1b[M `!\x1b[M#`!"}),
    [](const auto& param_info) {
        std::string name = param_info.param.type;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

struct unusable_case {
    const char* term_setting;
    const char* message;
};

class unusable_terminal : public real_terminal,
                          public ::testing::WithParamInterface<unusable_case> {};

// A terminal that cannot show the screen is refused with a message, before anything is drawn.
TEST_P(unusable_terminal, is_refused_with_a_message_and_left_as_it_was) {
    // ncurses never frees what it allocated while looking for a description it did not find;
    // the sanitizer build is told so, and checks everything else.
    fs::path suppressions = dir_.path() / "leaks.supp";
    std::ofstream(suppressions) << "leak:new_prescr\n";
    start(25, 80, {GetParam().term_setting, "LSAN_OPTIONS=suppressions=" + suppressions.string()});
    std::string shown = program_->read_until(GetParam().message, patience_ms);
    EXPECT_NE(shown.find(std::string("quilby: ") + GetParam().message), std::string::npos) << shown;
    EXPECT_EQ(shown.find(full_screen_on), std::string::npos);
    ASSERT_TRUE(program_->wait_for_end(patience_ms));
    EXPECT_EQ(program_->exit_status(), 1);
    EXPECT_TRUE(program_->line_mode());
}

INSTANTIATE_TEST_SUITE_P(
    types, unusable_terminal,
    ::testing::Values(unusable_case{"TERM=dumb",
                                    "the terminal type \"dumb\" cannot place the cursor"},
                      unusable_case{"TERM=quilby-no-such-terminal",
                                    "cannot use the terminal type \"quilby-no-such-terminal\""},
                      unusable_case{"TERM=", "the terminal type is not set"}));

}  // namespace
