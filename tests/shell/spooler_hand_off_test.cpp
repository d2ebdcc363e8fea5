// The Memory resident engine: the finished spool file is renamed and handed to the print
// spooler, run without a shell with the file name as its last argument.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "shell/idle_work.h"
#include "shell/program_state.h"
#include "shell/spooler_hand_off.h"

namespace {

class spooler_hand_off : public testing::Test {
  protected:
    harness::workspace ws;

    void finished_job(const std::string& bytes) {
        ws.write_file("to_print.qbx", bytes);
        shell::state().printing.print_engine = 2;
        shell::state().printing.spool_ready = 1;
    }
    bool exists(const char* name) const { return std::filesystem::exists(ws.dir() / name); }
    std::vector<std::string> expected_command() const {
        return shell::spooler_command(std::getenv("QUILBY_SPOOLER"), "tsrprint.qbp");
    }
    std::string frame_row(int row) const {
        const platform::screen_frame frame = ws.terminal.last_frame();
        std::string text;
        for (int col = 0; col < 80; ++col)
            text += char(frame.at(row, col).ch);
        return text;
    }
};

TEST_F(spooler_hand_off, renames_the_job_over_an_earlier_one_and_runs_the_spooler_on_it) {
    ws.write_file("tsrprint.qbp", "an earlier job that is longer");
    finished_job("THE JOB\f");
    shell::idle_work();
    EXPECT_FALSE(exists("to_print.qbx"));
    EXPECT_EQ(ws.read_file("tsrprint.qbp"), "THE JOB\f");
    EXPECT_EQ(shell::state().printing.spool_ready, 0);
    const auto runs = ws.commands.runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], expected_command());
    EXPECT_EQ(runs[0].back(), "tsrprint.qbp");
    // Nothing more happens on later passes: the job is the spooler's now.
    shell::idle_work();
    EXPECT_EQ(ws.commands.runs().size(), 1u);
    EXPECT_TRUE(ws.printers.standard_bytes().empty());
}

TEST_F(spooler_hand_off, shows_the_message_and_the_spoolers_output_then_closes_its_window) {
    ws.commands.set_behaviour(true, "request id is lp-7 (1 file(s))\n");
    finished_job("JOB");
    const std::string row_before = ws.text(1, 0, 80);
    shell::idle_work();
    // What the terminal was shown while the spooler ran.
    EXPECT_EQ(frame_row(0).substr(0, 36), "Executing DOS's PRINT.EXE program...");
    EXPECT_EQ(frame_row(1).substr(0, 30), "request id is lp-7 (1 file(s))");
    // The window is closed again.
    EXPECT_EQ(kit::active_window(), 0);
    EXPECT_EQ(ws.text(1, 0, 80), row_before);
}

TEST_F(spooler_hand_off, spooler_that_cannot_start_is_reported_and_not_retried) {
    ws.commands.set_behaviour(false);
    finished_job("JOB");
    std::vector<std::string> boxes;
    ws.input.on_idle_wait = [&] {
        std::string screen;
        for (int row = 0; row < 25; ++row)
            screen += ws.text(row, 0, 80) + "\n";
        boxes.push_back(screen);
        ws.input.push_key(kit::keys::enter);
    };
    shell::idle_work();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Unable to execute DOS's PRINT.EXE program."), std::string::npos);
    EXPECT_EQ(shell::state().printing.spool_ready, 0);
    EXPECT_EQ(ws.read_file("tsrprint.qbp"), "JOB");
    EXPECT_FALSE(exists("to_print.qbx"));
    EXPECT_EQ(kit::active_window(), 0);
    shell::idle_work();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ws.commands.runs().size(), 1u);
}

// A job the Background feed has partly sent is handed over without the bytes already
// printed, and the feed forgets its place.
TEST_F(spooler_hand_off, partly_fed_job_is_handed_over_without_what_was_sent) {
    std::string bytes;
    for (int i = 0; i < 250; ++i)
        bytes += char('A' + i % 26);
    ws.write_file("to_print.qbx", bytes);
    shell::program_state& st = shell::state();
    st.printing.print_engine = 1;
    st.printing.background_speed = 1;
    st.printing.spool_ready = 1;
    while (ws.printers.standard_bytes().size() < 130)
        shell::idle_work();
    st.printing.print_engine = 2;
    shell::idle_work();
    EXPECT_EQ(ws.printers.standard_bytes() + ws.read_file("tsrprint.qbp"), bytes);
    EXPECT_EQ(ws.read_file("tsrprint.qbp"), bytes.substr(130));
    EXPECT_FALSE(exists("to_print.qbx"));
    EXPECT_EQ(st.feed.feed_chunk, 0);
    EXPECT_EQ(st.feed.feed_position, 0);

    // A later Background job starts from its own first byte.
    const std::size_t printed = ws.printers.standard_bytes().size();
    ws.write_file("to_print.qbx", "NEXT");
    st.printing.print_engine = 1;
    st.printing.spool_ready = 1;
    for (int pass = 0; pass < 20; ++pass)
        shell::idle_work();
    EXPECT_EQ(ws.printers.standard_bytes().substr(printed), "NEXT");
}

// Wherever the feed stands when the job is handed over (inside a chunk, just after a chunk,
// just after a short chunk that a later job has since made longer), each byte reaches the
// printer or the spooler once.
struct partly_fed_case {
    const char* name;
    std::size_t job_size;
    std::size_t sent;      // bytes the feed has sent when the engine changes
    std::size_t appended;  // bytes a later job adds just before the last of them is sent
};

void PrintTo(const partly_fed_case& c, std::ostream* out) {
    *out << c.name;
}

class partly_fed_hand_off : public spooler_hand_off,
                            public testing::WithParamInterface<partly_fed_case> {};

TEST_P(partly_fed_hand_off, every_byte_goes_out_once) {
    const partly_fed_case& c = GetParam();
    std::string bytes;
    for (std::size_t i = 0; i < c.job_size + c.appended; ++i)
        bytes += char('A' + i % 23);
    ws.write_file("to_print.qbx", bytes.substr(0, c.job_size));
    shell::program_state& st = shell::state();
    st.printing.print_engine = 1;
    st.printing.background_speed = 1;
    st.printing.spool_ready = 1;
    while (ws.printers.standard_bytes().size() + 1 < c.sent)
        shell::idle_work();
    if (c.appended > 0) {
        std::ofstream out(ws.dir() / "to_print.qbx", std::ios::binary | std::ios::app);
        out << bytes.substr(c.job_size);
    }
    while (ws.printers.standard_bytes().size() < c.sent)
        shell::idle_work();
    ASSERT_EQ(st.printing.spool_ready, 1);
    st.printing.print_engine = 2;
    shell::idle_work();
    EXPECT_EQ(ws.printers.standard_bytes(), bytes.substr(0, c.sent));
    EXPECT_EQ(ws.read_file("tsrprint.qbp"), bytes.substr(c.sent));
    EXPECT_FALSE(exists("to_print.qbx"));
}

INSTANTIATE_TEST_SUITE_P(feed_positions, partly_fed_hand_off,
                         testing::Values(partly_fed_case{"InsideTheFirstChunk", 250, 30, 0},
                                         partly_fed_case{"AfterTheFirstChunk", 250, 100, 0},
                                         partly_fed_case{"AfterTheSecondChunk", 250, 200, 0},
                                         partly_fed_case{"InsideTheShortChunk", 250, 230, 0},
                                         partly_fed_case{"AfterAShortChunkThatGrew", 150, 150, 40}),
                         [](const testing::TestParamInfo<partly_fed_case>& test_case) {
                             return test_case.param.name;
                         });

// A hand-off file that cannot be written (a directory holds its name) leaves the spool file
// and the feed's place in it alone: the next Background job goes on from the first byte not
// yet sent.
TEST_F(spooler_hand_off, unwritable_hand_off_file_keeps_the_feeds_place) {
    std::string bytes;
    for (int i = 0; i < 250; ++i)
        bytes += char('A' + i % 23);
    ws.write_file("to_print.qbx", bytes);
    std::filesystem::create_directories(ws.dir() / "tsrprint.qbp" / "in use");
    shell::program_state& st = shell::state();
    st.printing.print_engine = 1;
    st.printing.background_speed = 1;
    st.printing.spool_ready = 1;
    while (ws.printers.standard_bytes().size() < 130)
        shell::idle_work();
    st.printing.print_engine = 2;
    shell::idle_work();
    EXPECT_EQ(ws.read_file("to_print.qbx"), bytes);

    st.printing.print_engine = 1;
    st.printing.spool_ready = 1;
    for (int pass = 0; pass < 400 && st.printing.spool_ready > 0; ++pass)
        shell::idle_work();
    EXPECT_EQ(ws.printers.standard_bytes(), bytes);
    EXPECT_FALSE(exists("to_print.qbx"));
}

struct command_case {
    const char* setting;
    std::vector<std::string> argv;
};

void PrintTo(const command_case& c, std::ostream* out) {
    if (c.setting)
        *out << '"' << c.setting << '"';
    else
        *out << "unset";
}

class spooler_command : public testing::TestWithParam<command_case> {};

TEST_P(spooler_command, splits_the_setting_into_words_and_appends_the_file) {
    EXPECT_EQ(shell::spooler_command(GetParam().setting, "tsrprint.qbp"), GetParam().argv);
}

INSTANTIATE_TEST_SUITE_P(
    settings, spooler_command,
    testing::Values(
        command_case{nullptr, {"lp", "-o", "raw", "tsrprint.qbp"}},
        command_case{"", {"lp", "-o", "raw", "tsrprint.qbp"}},
        command_case{"   ", {"lp", "-o", "raw", "tsrprint.qbp"}},
        command_case{"lpr", {"lpr", "tsrprint.qbp"}},
        command_case{"  lpr  -P office\t-l ", {"lpr", "-P", "office", "-l", "tsrprint.qbp"}},
        command_case{"quilby-render --sheet 'Avery 5160' --print",
                     {"quilby-render", "--sheet", "Avery 5160", "--print", "tsrprint.qbp"}},
        command_case{"lp -t \"Big job\"\"s\" -d''", {"lp", "-t", "Big jobs", "-d", "tsrprint.qbp"}},
        command_case{"lp ''", {"lp", "", "tsrprint.qbp"}}));

}  // namespace
