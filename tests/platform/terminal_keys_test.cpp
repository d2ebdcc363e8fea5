// The terminal's keys become the PC's key codes, checked against real terminal descriptions:
// the bytes each key capability names are fed through the same decoder the program uses.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/pipe_terminal.h"
#include "platform/sgr_mouse.h"
#include "platform/terminal_keys.h"

namespace {

using platform::input_event;
using platform::key_code;
using platform::pipe_terminal;
using platform::terminal_key;
namespace keys = platform::keys;

std::vector<key_code> keys_of(const std::vector<input_event>& events) {
    std::vector<key_code> keys;
    for (const input_event& event : events) {
        if (event.type == input_event::kind::key) keys.push_back(event.key);
    }
    return keys;
}

std::vector<key_code> decode(pipe_terminal& terminal, const std::string& bytes) {
    terminal.feed(bytes);
    return keys_of(terminal.read_all());
}

class terminal_keys : public ::testing::TestWithParam<const char*> {};

// Every capability of the table that the description has decodes to the table's key.
TEST_P(terminal_keys, every_key_the_description_names_gives_its_pc_key) {
    pipe_terminal terminal(GetParam());
    ASSERT_TRUE(terminal.ok()) << "no terminal description " << GetParam();
    int found = 0;
    for (const terminal_key& key : platform::terminal_key_table()) {
        std::string bytes = terminal.capability(key.capability);
        if (bytes.empty()) continue;
        ++found;
        EXPECT_EQ(decode(terminal, bytes), std::vector<key_code>{key.code})
            << GetParam() << " " << key.capability;
    }
    EXPECT_GE(found, 20);
}

// The keys the program names, as the PC reports them: written out here rather than taken from
// the program's table, so that a wrong entry there shows.
constexpr terminal_key program_keys[] = {
    {"kcuu1", keys::up},
    {"kcud1", keys::down},
    {"kcub1", keys::left},
    {"kcuf1", keys::right},
    {"khome", keys::home},
    {"kend", keys::end},
    {"kpp", keys::page_up},
    {"knp", keys::page_down},
    {"kich1", keys::insert},
    {"kdch1", keys::del},
    {"kbs", keys::backspace},
    {"kcbt", keys::shift_tab},
    {"kf1", keys::function_key(1)},
    {"kf2", keys::function_key(2)},
    {"kf5", keys::function_key(5)},
    {"kf10", keys::function_key(10)},
};

TEST_P(terminal_keys, program_keys_decode_to_their_pc_codes) {
    pipe_terminal terminal(GetParam());
    ASSERT_TRUE(terminal.ok());
    for (const terminal_key& key : program_keys) {
        std::string bytes = terminal.capability(key.capability);
        ASSERT_FALSE(bytes.empty()) << GetParam() << " has no " << key.capability;
        EXPECT_EQ(decode(terminal, bytes), std::vector<key_code>{key.code}) << key.capability;
    }
}

INSTANTIATE_TEST_SUITE_P(descriptions, terminal_keys,
                         ::testing::Values("xterm-256color", "linux", "screen", "tmux-256color"));

// xterm reports Ctrl with the function and cursor keys through its own capabilities.
TEST(xterm_keys, ctrl_keys_come_from_the_extended_capabilities) {
    constexpr terminal_key ctrl_keys[] = {
        {"kf25", keys::ctrl_function_key(1)}, {"kf26", keys::ctrl_function_key(2)},
        {"kf30", keys::ctrl_function_key(6)}, {"kf34", keys::ctrl_function_key(10)},
        {"kLFT5", keys::ctrl_left},           {"kRIT5", keys::ctrl_right},
        {"kHOM5", keys::ctrl_home},           {"kEND5", keys::ctrl_end},
        {"kPRV5", keys::ctrl_page_up},        {"kNXT5", keys::ctrl_page_down},
    };
    pipe_terminal terminal("xterm-256color");
    ASSERT_TRUE(terminal.ok());
    for (const terminal_key& key : ctrl_keys) {
        std::string bytes = terminal.capability(key.capability);
        ASSERT_FALSE(bytes.empty()) << key.capability;
        EXPECT_EQ(decode(terminal, bytes), std::vector<key_code>{key.code}) << key.capability;
    }
}

struct typed_case {
    const char* bytes;
    std::vector<key_code> keys;
};

class typed_bytes : public ::testing::TestWithParam<typed_case> {};

TEST_P(typed_bytes, decode_to_pc_keys) {
    for (const char* type : {"xterm-256color", "linux", "screen", "tmux-256color"}) {
        pipe_terminal terminal(type);
        ASSERT_TRUE(terminal.ok());
        EXPECT_EQ(decode(terminal, GetParam().bytes), GetParam().keys)
            << type << " bytes " << ::testing::PrintToString(std::string(GetParam().bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(
    keys, typed_bytes,
    ::testing::Values(
        typed_case{"c", {0x2E63}}, typed_case{"C", {0x2E43}}, typed_case{"m", {0x326D}},
        typed_case{" 1!", {0x3920, 0x0231, 0x0221}}, typed_case{"\r", {keys::enter}},
        typed_case{"\n", {keys::ctrl_j}}, typed_case{"\t", {keys::tab}},
        typed_case{"\x7f", {keys::backspace}}, typed_case{"\b", {keys::backspace}},
        typed_case{"\x04\x0c\x12", {keys::ctrl_d, keys::ctrl_l, keys::ctrl_r}},
        typed_case{"\x14\x15\x19", {keys::ctrl_t, keys::ctrl_u, keys::ctrl_y}},
        typed_case{"\x1b", {keys::escape}}, typed_case{"\x1b\x1b", {keys::escape, keys::escape}},
        // Extended reports that keep apart keys sharing a byte, and xterm-style modifiers.
        typed_case{"\x1b[13;5u", {keys::ctrl_enter}},
        typed_case{"\x1b[27;5;13~", {keys::ctrl_enter}}, typed_case{"\x1b[109;5u", {keys::ctrl_m}},
        typed_case{"\x1b[127;5u", {keys::ctrl_backspace}},
        typed_case{"\x1b[1;5C", {keys::ctrl_right}},
        typed_case{"\x1b[15;5~", {keys::ctrl_function_key(5)}},
        typed_case{"\x1b[1;5P", {keys::ctrl_function_key(1)}},
        // Beyond ASCII: code page 437's byte.
        typed_case{"\xc3\xa9", {0x0082}},
        // Sequences that stand for no key are dropped whole; what follows still arrives.
        typed_case{"\x1b[1;9Xz", {0x2C7A}}, typed_case{"\x1b[?1;2c", {}}, typed_case{"\x1b[1;", {}},
        typed_case{"\x1b[1;3A", {keys::alt_up}}, typed_case{"\x1b[49;3u", {0x7800}},
        typed_case{"\x1b[1;2Q", {keys::shift_function_key(2)}},
        typed_case{"\x1b[24;5~", {keys::ctrl_function_key(12)}},
        typed_case{"\x1b[6;3~", {keys::alt_page_down}}, typed_case{"\x1b[Z", {keys::shift_tab}},
        typed_case{"\x1b[1111111111111111111111111111111111111111111111111;5Dz", {0x2C7A}}));

// What follows an Esc: a character that came in the same burst makes Alt with its key (as
// terminals send Alt-q); anything that comes later, however soon, is a key of its own.
struct arrival_case {
    std::vector<const char*> bursts;  // the first is there at once, each later one comes in
                                      // when the reader waits for more
    std::vector<key_code> keys;
};

class arrivals : public ::testing::TestWithParam<arrival_case> {};

TEST_P(arrivals, decode_to_pc_keys) {
    for (const char* type : {"xterm-256color", "linux", "screen", "tmux-256color"}) {
        pipe_terminal terminal(type);
        ASSERT_TRUE(terminal.ok());
        terminal.feed(GetParam().bursts.front());
        for (std::size_t i = 1; i < GetParam().bursts.size(); ++i)
            terminal.feed_later(GetParam().bursts[i]);
        EXPECT_EQ(keys_of(terminal.read_all()), GetParam().keys)
            << type << " bursts " << ::testing::PrintToString(GetParam().bursts);
    }
}

constexpr key_code esc = keys::escape;

INSTANTIATE_TEST_SUITE_P(
    after_escape, arrivals,
    ::testing::Values(
        // Sent together: Alt with the key (no character), the top row with its own codes.
        arrival_case{{"\x1bq"}, {0x1000}}, arrival_case{{"\x1bQ"}, {0x1000}},
        arrival_case{{"\0331"}, {0x7800}}, arrival_case{{"\x1b="}, {0x8300}},
        arrival_case{{"\x1b,"}, {0x3300}},
        // Typed after the Esc: the Esc, then the key.
        arrival_case{{"\x1b", "q"}, {esc, 0x1071}}, arrival_case{{"\x1b", "O"}, {esc, 0x184F}},
        arrival_case{{"\x1b", "\x1b"}, {esc, esc}},
        arrival_case{{"\x1b", "\x1b[B"}, {esc, keys::down}},
        // Keys that are never Alt's: the Esc stays, however they came.
        arrival_case{{"\x1b\x1b[B"}, {esc, keys::down}},
        arrival_case{{"\x1b\r"}, {esc, keys::enter}}, arrival_case{{"\x1b "}, {esc, 0x3920}},
        arrival_case{{"\x1bO"}, {esc, 0x184F}}, arrival_case{{"\x1b["}, {esc, 0x1A5B}},
        // A sequence that a slow line split is still one key.
        arrival_case{{"\x1b", "[A"}, {keys::up}},
        arrival_case{{"\x1b[", "1;5D"}, {keys::ctrl_left}},
        arrival_case{{"\x1b[1", ";5", "C"}, {keys::ctrl_right}},
        arrival_case{{"\x1b", "OP"}, {keys::function_key(1)}},
        // Cut short and never finished: nothing, and the next key still arrives.
        arrival_case{{"\x1b[1;"}, {}}, arrival_case{{"\x1b[1;", "\x1b", "z"}, {esc, 0x2C7A}},
        // "ESC [ M" typed by hand, each key after a pause, is three keys; sent together it
        // starts a mouse report, dropped when its bytes do not follow within the escape delay.
        arrival_case{{"\x1b", "", "[", "", "M"}, {esc, 0x1A5B, 0x324D}},
        arrival_case{{"\x1b[M", "", "x"}, {0x2D78}}));

TEST(escape_sequences, without_a_pc_key_give_nothing) {
    for (const char* body : {"", "[", "[99~", "[1;5Y", "[x;5D", "Oz", "[1;2;3;4;5;6;7;8;9;10u"}) {
        EXPECT_FALSE(platform::key_for_escape_sequence(body).has_value()) << body;
    }
}

std::vector<platform::mouse_report> mouse_reports(pipe_terminal& terminal,
                                                  const std::string& bytes) {
    terminal.feed(bytes);
    std::vector<platform::mouse_report> reports;
    for (const input_event& event : terminal.read_all()) {
        EXPECT_EQ(event.type, input_event::kind::mouse);
        reports.push_back(event.mouse);
    }
    return reports;
}

// SGR reports, whether the description names them (xterm) or names the older encoding that
// the program asks the terminal to replace (tmux, screen).
class terminal_mouse : public ::testing::TestWithParam<const char*> {};

TEST_P(terminal_mouse, reports_become_presses_drags_and_releases) {
    pipe_terminal terminal(GetParam());
    ASSERT_TRUE(terminal.ok());
    terminal.enable_mouse();

    std::vector<platform::mouse_report> press = mouse_reports(terminal, "\x1b[<0;11;6M");
    ASSERT_EQ(press.size(), 1u);
    EXPECT_EQ(press[0].row, 5);
    EXPECT_EQ(press[0].col, 10);
    EXPECT_TRUE(press[0].left_pressed);
    EXPECT_TRUE(press[0].left_down);

    std::vector<platform::mouse_report> drag = mouse_reports(terminal, "\x1b[<32;15;7M");
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(drag[0].row, 6);
    EXPECT_EQ(drag[0].col, 14);
    EXPECT_FALSE(drag[0].left_pressed);

    std::vector<platform::mouse_report> release = mouse_reports(terminal, "\x1b[<0;15;7m");
    ASSERT_EQ(release.size(), 1u);
    EXPECT_FALSE(release[0].left_down);

    std::vector<platform::mouse_report> right = mouse_reports(terminal, "\x1b[<2;1;1M");
    ASSERT_EQ(right.size(), 1u);
    EXPECT_TRUE(right[0].right_pressed);
    EXPECT_FALSE(right[0].left_pressed);

    // A terminal larger than the screen reports cells beyond it: they are kept on the screen.
    std::vector<platform::mouse_report> far = mouse_reports(terminal, "\x1b[<35;200;100M");
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].row, 24);
    EXPECT_EQ(far[0].col, 79);
}

// Reports that come in together (the program was busy) are all delivered: no press is lost.
TEST_P(terminal_mouse, reports_that_come_together_keep_every_press) {
    pipe_terminal terminal(GetParam());
    ASSERT_TRUE(terminal.ok());
    terminal.enable_mouse();
    std::vector<platform::mouse_report> reports =
        mouse_reports(terminal, "\x1b[<0;11;6M\x1b[<0;11;6m\x1b[<2;3;4M\x1b[<2;3;4m");
    bool left = false, right = false;
    for (const platform::mouse_report& report : reports) {
        left = left || report.left_pressed;
        right = right || report.right_pressed;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

// A wheel step moves the pointer and presses nothing.
TEST_P(terminal_mouse, wheel_steps_press_nothing) {
    pipe_terminal terminal(GetParam());
    ASSERT_TRUE(terminal.ok());
    terminal.enable_mouse();
    std::vector<platform::mouse_report> wheel = mouse_reports(terminal, "\x1b[<65;8;3M");
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].row, 2);
    EXPECT_EQ(wheel[0].col, 7);
    EXPECT_FALSE(wheel[0].left_pressed || wheel[0].right_pressed);
}

// The buttons past the wheel (a mouse's side buttons, 8 to 11) are neither the left nor the
// right button, whatever their low bits say, in the reports the program reads itself.
TEST(terminal_mouse_sgr, side_buttons_are_no_button) {
    for (const char* body :
         {"[<128;8;3M", "[<129;8;3M", "[<130;8;3M", "[<131;8;3M", "[<160;8;3M", "[<130;8;3m"}) {
        const std::optional<platform::sgr_mouse_event> event = platform::parse_sgr_mouse(body);
        ASSERT_TRUE(event.has_value()) << body;
        EXPECT_EQ(event->button, platform::sgr_mouse_event::button_kind::none) << body;
        EXPECT_EQ(event->row, 2);
        EXPECT_EQ(event->col, 7);
    }
}

// Where the program reads the reports itself, a sequence that is not a whole SGR report is
// dropped whole.
TEST(terminal_mouse_sgr, malformed_reports_give_nothing) {
    pipe_terminal terminal("tmux-256color");
    ASSERT_TRUE(terminal.ok());
    terminal.enable_mouse();
    for (const char* bytes :
         {"\x1b[<0;0;1M", "\x1b[<0;1M", "\x1b[<0;1;1;1M", "\x1b[<0;;1M", "\x1b[<0;1;999999M"}) {
        terminal.feed(bytes);
        EXPECT_TRUE(terminal.read_all().empty()) << bytes + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(descriptions, terminal_mouse,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen"));

// A classic mouse report: "ESC [ M", then the button code, the column and the row (counted
// from 0) each as one byte with 32 added, and the column and row 1 more.
std::string classic_report(int code, int col, int row) {
    return std::string("\x1b[M") + char(code + 32) + char(col + 33) + char(row + 33);
}

// A mouse report as "r<row> c<col> L<down><pressed> R<down><pressed>": "r5 c10 L11 R00" is the
// left button pressed at row 5, column 10, and down.
std::string shown(const platform::mouse_report& report) {
    auto flags = [](bool down, bool pressed) {
        return std::string(1, down ? '1' : '0') + (pressed ? '1' : '0');
    };
    return "r" + std::to_string(report.row) + " c" + std::to_string(report.col) + " L" +
           flags(report.left_down, report.left_pressed) + " R" +
           flags(report.right_down, report.right_pressed);
}

struct classic_case {
    const char* what;
    std::vector<std::string> reports;  // each read on its own, after the one before
    std::vector<std::string> shown;    // the mouse reports they make, one after another
};

// The classic encoding of tmux's, screen's and the Linux console's descriptions, read by the
// key reader itself: the same reports that ncurses made of them when it read them, the left
// and right buttons' presses, drags and releases. A release names no button: every button
// that was down comes up. Wheel steps and the buttons past the wheel press and release
// nothing; bytes above 0x7F are columns and rows past 94.
const classic_case classic_cases[] = {
    {"left click",
     {classic_report(0, 10, 5), classic_report(3, 10, 5)},
     {"r5 c10 L11 R00", "r5 c10 L00 R00"}},
    {"right click",
     {classic_report(2, 1, 1), classic_report(3, 2, 2)},
     {"r1 c1 L00 R11", "r2 c2 L00 R00"}},
    {"middle click",
     {classic_report(1, 1, 1), classic_report(3, 2, 2)},
     {"r1 c1 L00 R00", "r2 c2 L00 R00"}},
    {"left drag",
     {classic_report(0, 10, 5), classic_report(32, 14, 6), classic_report(3, 14, 6)},
     {"r5 c10 L11 R00", "r6 c14 L10 R00", "r6 c14 L00 R00"}},
    {"right drag",
     {classic_report(2, 1, 1), classic_report(34, 3, 3), classic_report(3, 3, 3)},
     {"r1 c1 L00 R11", "r3 c3 L00 R10", "r3 c3 L00 R00"}},
    {"a drag whose press was not seen presses",
     {classic_report(32, 3, 3), classic_report(3, 3, 3)},
     {"r3 c3 L11 R00", "r3 c3 L00 R00"}},
    {"a second press while down",
     {classic_report(0, 1, 1), classic_report(0, 2, 2)},
     {"r1 c1 L11 R00", "r2 c2 L10 R00"}},
    {"one release for two buttons",
     {classic_report(0, 1, 1), classic_report(2, 1, 1), classic_report(3, 1, 1)},
     {"r1 c1 L11 R00", "r1 c1 L10 R11", "r1 c1 L00 R00"}},
    {"left while right is down",
     {classic_report(2, 1, 1), classic_report(32, 1, 1), classic_report(3, 1, 1)},
     {"r1 c1 L00 R11", "r1 c1 L11 R10", "r1 c1 L00 R00"}},
    {"movement with no button",
     {classic_report(0, 1, 1), classic_report(35, 2, 2)},
     {"r1 c1 L11 R00", "r2 c2 L00 R00"}},
    {"a release with nothing down", {classic_report(3, 5, 5)}, {"r5 c5 L00 R00"}},
    {"Shift, Alt and Ctrl change nothing",
     {classic_report(28, 1, 1), classic_report(18, 1, 1)},
     {"r1 c1 L11 R00", "r1 c1 L10 R11"}},
    {"wheel steps",
     {classic_report(64, 7, 2), classic_report(65, 7, 2), classic_report(96, 7, 2)},
     {"r2 c7 L00 R00", "r2 c7 L00 R00", "r2 c7 L00 R00"}},
    {"wheel steps and side buttons leave the button down",
     {classic_report(0, 1, 1), classic_report(64, 1, 1), classic_report(67, 1, 1),
      classic_report(131, 1, 1), classic_report(3, 1, 1)},
     {"r1 c1 L11 R00", "r1 c1 L10 R00", "r1 c1 L10 R00", "r1 c1 L10 R00", "r1 c1 L00 R00"}},
    {"side buttons",
     {classic_report(128, 1, 1), classic_report(130, 1, 1)},
     {"r1 c1 L00 R00", "r1 c1 L00 R00"}},
    {"cells beyond the screen are kept on it", {classic_report(0, 200, 100)}, {"r24 c79 L11 R00"}},
    {"bytes above 0x7F",
     {std::string("\x1b[M \xc3\xa9"), std::string("\x1b[M\x80!!")},
     {"r24 c79 L11 R00", "r0 c0 L10 R00"}},
    {"the DEL byte is a column", {std::string("\x1b[M \x7f!")}, {"r0 c79 L11 R00"}},
    // 0 stands for a position past what a byte can carry: the last column and row.
    {"a position out of reach", {std::string("\x1b[M ", 4) + '\0' + '\0'}, {"r24 c79 L11 R00"}},
    // Reports that come in together each make their own report, as SGR reports do.
    {"reports that come together",
     {classic_report(0, 1, 1) + classic_report(3, 1, 1) + classic_report(2, 4, 4) +
      classic_report(3, 4, 4)},
     {"r1 c1 L11 R00", "r1 c1 L00 R00", "r4 c4 L00 R11", "r4 c4 L00 R00"}},
};

class classic_mouse : public ::testing::TestWithParam<const char*> {};

TEST_P(classic_mouse, reports_become_presses_drags_and_releases) {
    for (const classic_case& c : classic_cases) {
        pipe_terminal terminal(GetParam());
        ASSERT_TRUE(terminal.ok());
        terminal.enable_mouse();
        std::vector<std::string> made;
        for (const std::string& report : c.reports) {
            for (const platform::mouse_report& one : mouse_reports(terminal, report))
                made.push_back(shown(one));
        }
        EXPECT_EQ(made, c.shown) << GetParam() << ": " << c.what;
    }
}

// What comes after a report is read as keys, a character beyond ASCII among them.
TEST_P(classic_mouse, keys_after_a_report_arrive) {
    pipe_terminal terminal(GetParam());
    ASSERT_TRUE(terminal.ok());
    terminal.enable_mouse();
    terminal.feed(classic_report(0, 1, 1) + "a\xc3\xa9" + classic_report(3, 1, 1) + "\x7f");
    const std::vector<input_event> events = terminal.read_all();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, input_event::kind::mouse);
    EXPECT_EQ(keys_of({events[1], events[2]}), (std::vector<key_code>{0x1E61, 0x0082}));
    EXPECT_EQ(events[3].type, input_event::kind::mouse);
    EXPECT_FALSE(events[3].mouse.left_down);
    EXPECT_EQ(keys_of({events[4]}), std::vector<key_code>{keys::backspace});
}

INSTANTIATE_TEST_SUITE_P(descriptions, classic_mouse,
                         ::testing::Values("tmux-256color", "screen", "linux", "xterm-256color"));

// What the reader makes of the input: its keys, and how many mouse reports came.
struct read_outcome {
    std::vector<key_code> keys;
    int mouse_reports = 0;
};

// Reads everything in a child process that must be done within `limit_ms`: a reader that
// blocks or spins on the input never returns, so no value then (the child is killed).
std::optional<read_outcome> read_all_in_time(pipe_terminal& terminal, int limit_ms) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(out[0]);
        std::string record;  // "m" for a mouse report, "k" and the key's two bytes for a key
        for (const input_event& event : terminal.read_all()) {
            record += event.type == input_event::kind::mouse ? 'm' : 'k';
            record += char(event.key >> 8);
            record += char(event.key & 0xFF);
        }
        const bool sent = write(out[1], record.data(), record.size()) == ssize_t(record.size());
        _exit(sent ? 0 : 1);
    }
    close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    std::string record;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pollfd watched{out[0], POLLIN, 0};
        if (::poll(&watched, 1, 50) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got > 0) record.append(buffer, std::size_t(got));
        ended = got <= 0;
    }
    close(out[0]);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    read_outcome outcome;
    for (std::size_t at = 0; at + 3 <= record.size(); at += 3) {
        if (record[at] == 'm') ++outcome.mouse_reports;
        if (record[at] == 'k')
            outcome.keys.push_back(key_code(unsigned(std::uint8_t(record[at + 1])) << 8 |
                                            std::uint8_t(record[at + 2])));
    }
    return outcome;
}

// Long enough for a busy machine; a reader that waits for the rest of a report never ends.
constexpr int read_limit_ms = 10'000;

struct cut_short_case {
    std::vector<const char*> bursts;  // as in the arrivals: each later one when the reader waits
    bool input_ends;                  // no more input after the first burst
    std::vector<key_code> keys;
    int mouse_reports;
};

class cut_short_mouse_report : public ::testing::TestWithParam<const char*> {};

// A report cut short is dropped, and what comes after it is read as keys again: the reader
// never waits inside the terminal library for the "M" or "m" that would end an SGR report or
// for the three bytes of a classic one, nor reads on for ever when the input ends after a
// report has begun (xterm's description names the SGR report's start "ESC [ <" as its mouse
// key, the others the classic "ESC [ M"). A classic report's bytes may be anything but a
// control character, so only a control character, or a wait in which nothing comes (an empty
// burst), tells that one was cut short.
TEST_P(cut_short_mouse_report, gives_the_keys_after_it_and_ends_with_the_input) {
    const cut_short_case cases[] = {
        {{"\x1b[<0;11", "\r", "ab"}, false, {keys::enter, 0x1E61, 0x3062}, 0},
        {{"\x1b[<0;11", "\x1b[B", "q"}, false, {keys::down, 0x1071}, 0},
        {{"\x1b[<2;3", "\x1b[<0;11;6M"}, false, {}, 1},
        {{"\x1b[<"}, true, {}, 0},
        {{"\x1b[<0;11;6"}, true, {}, 0},
        {{"\x1b[<0;11;6M\x1b[<0;1"}, true, {}, 1},
        {{"\x1b[<0;11;6M\r\x1b[<"}, true, {keys::enter}, 1},
        // Classic reports ("ESC [ M" and three bytes), the mouse key of tmux's, screen's and
        // the Linux console's descriptions.
        {{"\x1b[M", "\r", "ab"}, false, {keys::enter, 0x1E61, 0x3062}, 0},
        {{"\x1b[M !", "\x1b[B", "q"}, false, {keys::down, 0x1071}, 0},
        {{"\x1b[M", " ", "!!"}, false, {}, 1},
        {{"\x1b[M ", "", "ab"}, false, {0x1E61, 0x3062}, 0},
        {{"\x1b[M"}, true, {}, 0},
        {{"\x1b[M !"}, true, {}, 0},
        {{"\x1b[M !!\x1b[M#"}, true, {}, 1},
        {{"\x1b[M !!\r\x1b[M"}, true, {keys::enter}, 1},
    };
    for (const cut_short_case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bursts));
        pipe_terminal terminal(GetParam());
        ASSERT_TRUE(terminal.ok());
        terminal.enable_mouse();
        terminal.feed(c.bursts.front());
        for (std::size_t i = 1; i < c.bursts.size(); ++i)
            terminal.feed_later(c.bursts[i]);
        if (c.input_ends) terminal.end_input();
        const std::optional<read_outcome> outcome = read_all_in_time(terminal, read_limit_ms);
        ASSERT_TRUE(outcome.has_value()) << GetParam() << ": the reader did not finish";
        EXPECT_EQ(outcome->keys, c.keys) << GetParam();
        EXPECT_EQ(outcome->mouse_reports, c.mouse_reports) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(descriptions, cut_short_mouse_report,
                         ::testing::Values("xterm-256color", "xterm", "tmux-256color", "screen",
                                           "linux", "aixterm"));

}  // namespace
