// The Background engine: the spool file reaches the standard printer device one byte every
// background_speed + 1 idle passes, chunk by chunk, and is deleted after its last byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/background_feed.h"
#include "shell/feed_record.h"
#include "shell/idle_work.h"
#include "shell/program_state.h"
#include "support/program_files.h"

namespace {

// Bytes without line feeds, so that the printer receives them unchanged.
std::string job(std::size_t size, char first = 'A') {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes += char(first + i % 26);
    return bytes;
}

class background_feed : public testing::Test {
  protected:
    harness::workspace ws;

    void spool(const std::string& bytes, int speed) {
        ws.write_file("to_print.qbx", bytes);
        shell::state().printing.print_engine = 1;
        shell::state().printing.background_speed = speed;
        shell::state().printing.spool_ready = 1;
    }
    void append(const std::string& bytes) {
        std::ofstream out(ws.dir() / "to_print.qbx", std::ios::binary | std::ios::app);
        out << bytes;
    }
    bool spool_exists() const { return std::filesystem::exists(ws.dir() / "to_print.qbx"); }
    std::string printed() const { return ws.printers.standard_bytes(); }
    // Runs idle passes until `bytes` have been printed (or the job ends); the passes it took.
    int run_until_printed(std::size_t bytes) {
        int passes = 0;
        while (printed().size() < bytes && shell::state().printing.spool_ready > 0 &&
               passes < 100000) {
            shell::idle_work();
            ++passes;
        }
        return passes;
    }
};

TEST_F(background_feed, two_hundred_fifty_bytes_at_speed_two_one_every_third_pass) {
    const std::string bytes = job(250);
    spool(bytes, 2);
    std::vector<int> sending_passes;
    for (int pass = 1; pass <= 800; ++pass) {
        const std::size_t before = printed().size();
        shell::idle_work();
        if (printed().size() != before) {
            EXPECT_EQ(printed().size(), before + 1) << "pass " << pass;
            sending_passes.push_back(pass);
        }
        if (pass < 750) {
            EXPECT_TRUE(spool_exists()) << "pass " << pass;
        }
        if (pass == 750) {
            EXPECT_FALSE(spool_exists());
            EXPECT_EQ(shell::state().printing.spool_ready, 0);
        }
    }
    ASSERT_EQ(sending_passes.size(), 250u);
    for (int i = 0; i < 250; ++i)
        EXPECT_EQ(sending_passes[i], 3 * (i + 1));
    EXPECT_EQ(printed(), bytes);
}

TEST_F(background_feed, speed_one_sends_every_second_pass_and_speed_four_every_fifth) {
    for (int speed : {1, 4}) {
        SCOPED_TRACE(speed);
        shell::reset_state();
        spool(job(3), speed);
        const std::size_t start = printed().size();
        std::vector<int> sending;
        for (int pass = 1; pass <= 3 * (speed + 1); ++pass) {
            const std::size_t before = printed().size();
            shell::idle_work();
            if (printed().size() != before) sending.push_back(pass);
        }
        EXPECT_EQ(sending, (std::vector<int>{speed + 1, 2 * (speed + 1), 3 * (speed + 1)}));
        EXPECT_EQ(printed().substr(start), job(3));
        EXPECT_FALSE(spool_exists());
    }
}

TEST_F(background_feed, exactly_two_hundred_bytes_end_with_a_read_of_nothing) {
    const std::string bytes = job(200);
    spool(bytes, 1);
    for (int pass = 1; pass <= 400; ++pass)
        shell::idle_work();
    EXPECT_EQ(printed(), bytes);
    // Both chunks were full: the job is over only when the next read finds nothing.
    EXPECT_TRUE(spool_exists());
    EXPECT_EQ(shell::state().printing.spool_ready, 1);
    shell::idle_work();
    shell::idle_work();
    EXPECT_FALSE(spool_exists());
    EXPECT_EQ(shell::state().printing.spool_ready, 0);
    for (int pass = 0; pass < 50; ++pass)
        shell::idle_work();
    EXPECT_EQ(printed(), bytes);

    // The feed has forgotten its place: the next job starts at its own first byte.
    spool("NEXT JOB", 1);
    run_until_printed(bytes.size() + 8);
    EXPECT_EQ(printed(), bytes + "NEXT JOB");
}

TEST_F(background_feed, job_appended_during_the_last_chunk_is_printed_whole) {
    const std::string first = job(150);
    const std::string second = job(80, 'a');
    spool(first, 1);
    run_until_printed(120);  // well inside the short last chunk
    append(second);
    run_until_printed(230);
    for (int pass = 0; pass < 10; ++pass)
        shell::idle_work();
    EXPECT_EQ(printed(), first + second);
    EXPECT_FALSE(spool_exists());
    EXPECT_EQ(shell::state().printing.spool_ready, 0);
}

TEST_F(background_feed, job_appended_after_the_last_byte_was_sent_is_printed_whole) {
    const std::string first = job(150);
    const std::string second = job(130, 'a');
    spool(first, 1);
    run_until_printed(149);
    append(second);  // the short chunk is about to run out
    run_until_printed(280);
    for (int pass = 0; pass < 10; ++pass)
        shell::idle_work();
    EXPECT_EQ(printed(), first + second);
    EXPECT_FALSE(spool_exists());
}

TEST_F(background_feed, line_feeds_go_out_after_a_carriage_return) {
    spool("A\nB", 1);
    run_until_printed(4);
    EXPECT_EQ(printed(), "A\r\nB");
}

TEST_F(background_feed, spool_file_missing_mid_feed_is_reported_once) {
    spool(job(250), 1);
    kit::set_idle_hook(shell::idle_work);
    run_until_printed(100);  // the first chunk is done, none in hand
    std::filesystem::remove(ws.dir() / "to_print.qbx");

    std::vector<std::string> boxes;
    bool hook_off_meanwhile = true;
    ws.input.on_idle_wait = [&] {
        std::string screen;
        for (int row = 0; row < 25; ++row)
            screen += ws.text(row, 0, 80) + "\n";
        boxes.push_back(screen);
        hook_off_meanwhile = hook_off_meanwhile && !kit::idle_hook();
        ws.input.push_key(kit::keys::enter);
    };
    for (int pass = 0; pass < 20; ++pass)
        shell::idle_work();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Unable to open backround print file."), std::string::npos);
    EXPECT_TRUE(hook_off_meanwhile);
    EXPECT_TRUE(bool(kit::idle_hook()));  // back in place afterwards
    EXPECT_EQ(printed(), job(100));
    const shell::program_state& st = shell::state();
    EXPECT_EQ(st.printing.spool_ready, 0);
    EXPECT_EQ(st.feed.feed_chunk, 0);
    EXPECT_EQ(st.feed.feed_count, 0);
    EXPECT_EQ(st.feed.feed_position, 0);
}

TEST_F(background_feed, next_job_after_a_failure_starts_at_its_own_first_byte) {
    spool(job(150), 1);
    run_until_printed(30);  // a chunk in hand
    std::filesystem::remove(ws.dir() / "to_print.qbx");
    ws.input.on_idle_wait = [&] { ws.input.push_key(kit::keys::enter); };
    run_until_printed(1000);  // sends what it holds, then finds the file gone
    const std::string before = printed();
    EXPECT_EQ(before, job(100));
    EXPECT_EQ(shell::state().printing.spool_ready, 0);

    spool("NEW JOB", 1);
    run_until_printed(before.size() + 7);
    for (int pass = 0; pass < 10; ++pass)
        shell::idle_work();
    EXPECT_EQ(printed(), before + "NEW JOB");
}

TEST_F(background_feed, switching_to_normal_goes_on_feeding) {
    const std::string bytes = job(120);
    spool(bytes, 1);
    run_until_printed(50);
    shell::state().printing.print_engine = 0;
    run_until_printed(120);
    EXPECT_EQ(printed(), bytes);
    shell::idle_work();
    EXPECT_FALSE(spool_exists());
}

// The feed keeps a record of how far it has come, written once a second: after a crash the
// next start goes on from the place it records, so only what went out after it prints again.
TEST_F(background_feed, a_restart_after_a_crash_goes_on_from_the_recorded_place) {
    const std::string bytes = job(5000);
    spool(bytes, 0);
    run_until_printed(1000);
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "to_print.fed"));  // not a second yet
    ws.clock.advance_ms(1000);
    run_until_printed(1500);
    // The program is killed here; the next start finds the spool file and the record.
    shell::state().feed = {};
    shell::resume_feed();
    shell::state().printing.spool_ready = 1;  // the next job completed
    run_until_printed(1500 + 4000);
    EXPECT_EQ(printed(), bytes.substr(0, 1500) + bytes.substr(1001));
    shell::idle_work();
    EXPECT_FALSE(spool_exists());
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "to_print.fed"));
}

// A record whose spool file has gone (the job was fed to its end) is removed, and a record
// that does not fit the spool file there leaves it to be fed from its start.
TEST_F(background_feed,
       a_record_without_its_spool_file_goes_and_one_that_does_not_fit_is_passed_over) {
    ws.write_file("to_print.fed", std::string("\x10\0\0\0\0\0\0\0", 8));
    shell::resume_feed();
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "to_print.fed"));
    ws.write_file("to_print.fed", std::string("\xff\0\0\0\0\0\0\0", 8));
    const std::string bytes = job(100);
    spool(bytes, 0);
    shell::resume_feed();
    run_until_printed(100);
    EXPECT_EQ(printed(), bytes);
}

// A printer that stays busy: the byte it does not take stays the next to send and is offered
// again on later passes, the feed's record counts only what the printer took, and once the
// printer takes bytes again the job arrives whole, each byte once, in order. The busy spell
// starts at the job's first byte, in a chunk, between the carriage return and the line feed
// it goes before, and at the first byte of a chunk (a line feed, before or after its
// carriage return went).
TEST_F(background_feed, a_byte_the_printer_does_not_take_is_offered_again_until_it_is) {
    std::string bytes = job(250);
    for (std::size_t at : {60, 100, 180})
        bytes[at] = '\n';
    const std::string printer_bytes = support::as_printed(bytes);
    struct busy_spell {
        int taken_first;       // bytes the printer takes before it is busy
        long long spool_sent;  // spool bytes wholly sent by then
    };
    for (const busy_spell& spell : {busy_spell{0, 0}, busy_spell{30, 30}, busy_spell{61, 60},
                                    busy_spell{101, 100}, busy_spell{102, 100}}) {
        SCOPED_TRACE(spell.taken_first);
        shell::reset_state();
        const std::size_t start = printed().size();
        ws.printers.set_standard_refusing(true, spell.taken_first);
        const int refusals_before = ws.printers.standard_refusals();
        spool(bytes, 1);
        for (int pass = 0; pass < 2000; ++pass)
            shell::idle_work();
        EXPECT_EQ(printed().substr(start), printer_bytes.substr(0, std::size_t(spell.taken_first)));
        EXPECT_GT(ws.printers.standard_refusals() - refusals_before, 100);
        EXPECT_TRUE(spool_exists());
        EXPECT_EQ(shell::state().printing.spool_ready, 1);
        EXPECT_EQ(shell::feed_sent_offset(), spell.spool_sent);
        shell::save_feed_position();  // as when the program ends meanwhile
        if (spell.spool_sent > 0) {
            EXPECT_EQ(shell::recorded_feed_position(), spell.spool_sent);
        }

        ws.printers.set_standard_refusing(false);
        run_until_printed(start + printer_bytes.size());
        shell::idle_work();
        shell::idle_work();
        EXPECT_EQ(printed().substr(start), printer_bytes);
        EXPECT_FALSE(spool_exists());
        EXPECT_EQ(shell::state().printing.spool_ready, 0);
    }
}

}  // namespace
