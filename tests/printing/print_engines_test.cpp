// The print Engine menu: the engine's name in the info window, the Background speed from its
// list, and what each engine does with a completed job; switching engines while a job is being
// fed sends every byte once.
#include <cstdlib>

#include "kit/keys.h"
#include "print_session.h"
#include "printing/print_engines.h"
#include "printing/print_output.h"
#include "shell/idle_work.h"
#include "shell/spooler_hand_off.h"

namespace {

using namespace printing_test;

constexpr kit::key_code print_current_key = keys::function_key(8);
constexpr int info_row = 2, info_col = 40;               // the info window's interior
constexpr int speed_item_row = 11, speed_item_col = 31;  // in the print Engine submenu

// The printer device puts a carriage return before every line feed it is given.
std::string as_device_prints(const std::string& bytes) {
    std::string out;
    for (char ch : bytes)
        out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return out;
}

class print_engines : public print_session {
  protected:
    // Opens print Engine from a fresh bar and runs the item with that hot letter.
    void engine_item(char item) {
        s().press(
            {keys::escape, keys::escape, keys::escape, key_for('p'), key_for('e'), key_for(item)});
    }
    std::string engine_shown() { return s().text(info_row + 6, info_col + 19, 16); }
    std::string speed_item() { return s().text(speed_item_row, speed_item_col, 18); }
};

TEST_F(print_engines, each_engine_shows_its_name_in_the_info_window) {
    start();
    EXPECT_EQ(engine_shown(), "Normal          ");
    const std::pair<char, const char*> engines[] = {
        {'m', "Memory resident "}, {'b', "Background      "}, {'n', "Normal          "}};
    for (const auto& [item, name] : engines) {
        engine_item(item);
        EXPECT_EQ(engine_shown(), name);
    }
    EXPECT_EQ(state().printing.print_engine, 0);
}

TEST_F(print_engines, the_normal_engine_never_makes_a_spool_file) {
    start_loaded({make_label({"One"})});
    s().press(print_current_key);
    printing_item('p');
    s().press(key_for('y'));
    EXPECT_FALSE(s().file_exists("to_print.qbx"));
    EXPECT_EQ(state().printing.spool_ready, 0);
    EXPECT_EQ(s().printers().standard_bytes(), "");
}

TEST_F(print_engines, the_speed_list_sets_the_speed_and_rewrites_its_item) {
    start();
    engine_item('s');
    EXPECT_TRUE(screen_shows("  Speed 1  ")) << s().dump();
    s().press(keys::escape);
    EXPECT_EQ(state().printing.background_speed, 2);
    EXPECT_EQ(speed_item(), "backround Speed: 2");

    s().press(key_for('s'));
    s().press({keys::down, keys::down, keys::enter});
    EXPECT_EQ(state().printing.background_speed, 4);
    EXPECT_EQ(speed_item(), "backround Speed: 4") << s().dump();
    EXPECT_FALSE(screen_shows("  Speed 1  "));

    // The list starts on the current speed.
    s().press(key_for('s'));
    s().press({keys::up, keys::up, keys::up, keys::enter});
    EXPECT_EQ(state().printing.background_speed, 1);
    EXPECT_EQ(speed_item(), "backround Speed: 1");
}

TEST_F(print_engines, the_background_engine_feeds_a_completed_job_to_the_printer_device) {
    // Two lines of 38 letters at width 88 and depth 2: a job of exactly 200 bytes.
    const std::string text(38, 'x');
    start_loaded({make_label({text, text})}, settings_file([](core::printer_settings& s) {
                     s.label_width = 88;
                     s.label_depth = 2;
                 }));
    engine_item('b');
    s().press({keys::escape, keys::escape, keys::escape, print_current_key});
    const std::string job = padded(text, 88) + crlf + padded(text, 88) + repeat(crlf, 11);
    ASSERT_EQ(job.size(), 200u);
    // The key wait keeps the idle passes coming until the job is out.
    EXPECT_EQ(s().printers().standard_bytes(), as_device_prints(job));
    EXPECT_FALSE(s().file_exists("to_print.qbx"));
    EXPECT_EQ(state().printing.spool_ready, 0);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(engine_shown(), "Background      ");
}

TEST_F(print_engines, the_memory_resident_engine_hands_the_job_to_the_spooler) {
    start_loaded({make_label({"One"}), make_label({"Two"})});
    engine_item('m');
    printing_item('p');
    s().press(key_for('y'));
    EXPECT_EQ(s().read_file("tsrprint.qbp"),
              padded("One", 40) + crlf + repeat(blanks(40) + crlf, 5) + padded("Two", 40) + crlf +
                  repeat(blanks(40) + crlf, 5) + repeat(crlf, 6));
    EXPECT_FALSE(s().file_exists("to_print.qbx"));
    const auto runs = s().commands().runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], shell::spooler_command(std::getenv("QUILBY_SPOOLER"), "tsrprint.qbp"));
    EXPECT_EQ(state().printing.spool_ready, 0);
}

TEST_F(print_engines, an_aborted_job_goes_out_once_ahead_of_the_next_completed_one) {
    start_loaded({make_label({"One"}), make_label({"Two"})});
    engine_item('m');
    s().printers().set_status(0, platform::printer_not_busy);
    printing_item('p');
    s().press(key_for('y'));
    s().printers().set_status(0, platform::printer_not_busy | platform::printer_selected);
    s().press({keys::enter, keys::escape});
    expect_refusal("Printing aborted.");
    const std::string aborted = std::string(crlf) + repeat(blanks(40) + crlf, 5) + repeat(crlf, 6);
    EXPECT_EQ(spooled(), aborted);
    EXPECT_EQ(state().printing.spool_ready, 0);

    // Completed under another engine, the whole spool file goes out once.
    engine_item('b');
    s().press({keys::escape, keys::escape, keys::escape, print_current_key});
    EXPECT_EQ(s().printers().standard_bytes(),
              as_device_prints(aborted + padded("One", 40) + crlf + repeat(blanks(40) + crlf, 5) +
                               repeat(crlf, 6)));
    EXPECT_FALSE(s().file_exists("tsrprint.qbp"));
    EXPECT_TRUE(s().commands().runs().empty());
}

TEST_F(print_engines, a_job_printed_while_the_feed_runs_follows_it_byte_for_byte) {
    // The first job is short and fed one byte every second pass; the second job's idle passes
    // feed the rest of it and then the second job's own bytes as they are spooled.
    std::vector<core::label_record> labels;
    for (int n = 0; n < 120; ++n)
        labels.push_back(make_label({std::string(1, char('a' + n % 26))}));
    start_loaded(labels, settings_file([](core::printer_settings& s) {
                     s.label_width = 1;
                     s.label_depth = 1;
                 }));
    engine_item('s');
    s().press({keys::up, keys::enter});  // speed 1
    engine_item('b');
    s().press({keys::escape, keys::escape, keys::escape, print_current_key, keys::escape,
               keys::escape, key_for('p'), key_for('p'), key_for('y')});
    std::string second;
    for (int n = 0; n < 120; ++n) {
        second += char('a' + n % 26);
        second += repeat(crlf, 6);
    }
    second += repeat(crlf, 6);
    const std::string first = std::string("a") + repeat(crlf, 12);
    EXPECT_EQ(s().printers().standard_bytes(), as_device_prints(first + second));
    EXPECT_FALSE(s().file_exists("to_print.qbx"));
    EXPECT_EQ(state().printing.spool_ready, 0);
}

// Without a session: the feed's passes counted one by one.
class engine_feed : public testing::Test {
  protected:
    harness::workspace ws;

    void spool_job(const std::string& bytes) {
        printing::print_job job;
        printing::print_out(bytes);
        if (job.finish()) printing::state().spool_ready = 1;
    }
};

TEST_F(engine_feed, the_chosen_speed_paces_the_feed) {
    printing::choose_engine(printing::engine_background);
    ws.input.push_key(keys::up);
    ws.input.push_key(keys::enter);
    printing::choose_speed();
    ASSERT_EQ(printing::state().background_speed, 1);
    spool_job("ABCD");
    std::vector<int> sending;
    for (int pass = 1; pass <= 10; ++pass) {
        const std::size_t before = ws.printers.standard_bytes().size();
        shell::idle_work();
        if (ws.printers.standard_bytes().size() != before) sending.push_back(pass);
    }
    EXPECT_EQ(sending, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(ws.printers.standard_bytes(), "ABCD");
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "to_print.qbx"));
}

TEST_F(engine_feed, switching_to_memory_resident_mid_feed_hands_over_only_the_unsent_bytes) {
    std::string job;
    for (int i = 0; i < 250; ++i)
        job += char('A' + i % 26);
    printing::choose_engine(printing::engine_background);
    printing::state().background_speed = 1;
    spool_job(job);
    for (int pass = 0; pass < 2 * 130; ++pass)
        shell::idle_work();
    const std::string fed = ws.printers.standard_bytes();
    ASSERT_EQ(fed.size(), 130u);
    printing::choose_engine(printing::engine_memory_resident);
    shell::idle_work();
    EXPECT_EQ(fed + ws.read_file("tsrprint.qbp"), job);
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "to_print.qbx"));
    for (int pass = 0; pass < 50; ++pass)
        shell::idle_work();
    EXPECT_EQ(ws.printers.standard_bytes(), fed);
}

}  // namespace
