// The built program killed at every file operation of a Print all under the Background engine
// and of its feed, then started again for a second job: no byte of the first job is lost, the
// bytes come in order, and once the feed had sent the whole spool file (its record says so)
// nothing of it prints a second time.
//
// The standard printer device is a named pipe that the test reads, as a printing program would.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "crash_checks.h"
#include "support/file_bytes.h"
#include "support/pipe_reader.h"
#include "support/program_files.h"
#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int label_count = 40;

struct run_directory {
    support::temp_directory dir;
    fs::path pipe = dir.path() / "printer.pipe";
    std::unique_ptr<support::pipe_reader> reader;
    run_directory() {
        std::string labels;
        for (int n = 1; n <= label_count; ++n)
            labels += support::label_record_bytes("Label number " + std::to_string(n));
        support::write_file_bytes(dir.path() / "dirs.qbp",
                                  support::directory_with("Feed crash test"));
        support::write_file_bytes(dir.path() / "labdb0.ldb", labels);
        ::mkfifo(pipe.c_str(), 0600);
        reader = std::make_unique<support::pipe_reader>(pipe);
        reader->start_reading();
    }
    // The pipe as the standard printer device, and the crash library with its settings.
    std::vector<std::string> environment(const std::vector<std::string>& crash_settings) const {
        std::vector<std::string> settings = {"QUILBY_PRN=" + pipe.string()};
        if (!crash_settings.empty()) settings.push_back("LD_PRELOAD=" QUILBY_CRASH_SHIM);
        settings.insert(settings.end(), crash_settings.begin(), crash_settings.end());
        return settings;
    }
    bool spool_left() const { return fs::exists(dir.path() / "to_print.qbx"); }
};

std::vector<std::string> operations_logged(const fs::path& log) {
    std::istringstream text(fs::exists(log) ? support::file_bytes(log) : "");
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Loads slot 0 and chooses the Background engine; false when the program ended meanwhile.
bool prepare(support::tmux_program& program) {
    const std::pair<const char*, const char*> steps[] = {
        {"C-l", "Feed crash test"}, {"Enter", "Number of labels: 40"}, {"p", "Print all"},
        {"e", "Background mode"},   {"b", "Background      "},
    };
    for (const auto& [keys, awaited] : steps) {
        program.send(keys);
        support::eventually([&] { return program.ended() || program.shows(awaited); });
        if (program.ended()) return false;
    }
    program.press("Escape", "Background mode", false);
    program.press("Escape", "Print all", false);
    return !program.ended();
}

// Print all, answered Yes.
bool print_all(support::tmux_program& program) {
    program.send("p");
    support::eventually([&] { return program.ended() || program.shows("Print all"); });
    program.send("p");
    support::eventually([&] { return program.ended() || program.shows("Do you wish to print"); });
    if (program.ended()) return false;
    program.send("Enter");
    return true;
}

// Closes the Printing menu a job leaves open, then quits.
void quit(support::tmux_program& program) {
    if (program.shows("Print all")) program.press("Escape", "Print all", false);
    program.send("q");
}

class feed_crash : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const auto why = crash_checks::why_it_cannot_run(true)) GTEST_SKIP() << *why;
    }
};

TEST_F(feed_crash, no_byte_is_lost_and_a_finished_feed_prints_nothing_again) {
    // A first run, not killed, learns the job's bytes and the operations of the job and feed.
    std::string job;
    long first = 0, last = 0;
    {
        run_directory run;
        const fs::path log = run.dir.path().string() + ".log";
        support::tmux_program program(run.dir.path());
        ASSERT_TRUE(
            program.start(QUILBY_BINARY, run.environment({"QUILBY_CRASH_LOG=" + log.string()})));
        ASSERT_TRUE(support::eventually([&] { return program.shows("Info window"); }));
        ASSERT_TRUE(prepare(program)) << program.screen();
        first = long(operations_logged(log).size()) + 1;
        ASSERT_TRUE(print_all(program));
        ASSERT_TRUE(support::eventually([&] { return !run.spool_left(); }));
        job = run.reader->settled();
        last = long(operations_logged(log).size());
        quit(program);
        EXPECT_EQ(program.exit_status(), "4\n");
        fs::remove(log);
    }
    ASSERT_GT(job.size(), 1000u);
    ASSERT_LE(first, last);

    for (long crash_at = first; crash_at <= last; ++crash_at) {
        SCOPED_TRACE("killed before file operation " + std::to_string(crash_at - first + 1) +
                     " of " + std::to_string(last - first + 1));
        run_directory run;
        const fs::path log = run.dir.path().string() + ".log";
        std::string killed_at;
        {
            support::tmux_program program(run.dir.path());
            ASSERT_TRUE(program.start(
                QUILBY_BINARY, run.environment({"QUILBY_CRASH_AT=" + std::to_string(crash_at),
                                                "QUILBY_CRASH_LOG=" + log.string()})));
            ASSERT_TRUE(support::eventually([&] { return program.shows("Info window"); }));
            if (prepare(program) && print_all(program))
                support::eventually([&] { return program.ended() || !run.spool_left(); });
            if (!program.ended()) {
                quit(program);  // the feed's operations came in another order this time
                program.exit_status();
                continue;
            }
            const std::vector<std::string> logged = operations_logged(log);
            if (!logged.empty()) killed_at = logged.back();
        }
        const std::string before = run.reader->settled();
        {
            support::tmux_program restarted(run.dir.path());
            ASSERT_TRUE(restarted.start(QUILBY_BINARY, run.environment({})));
            ASSERT_TRUE(support::eventually([&] { return restarted.shows("Info window"); }));
            ASSERT_TRUE(prepare(restarted)) << restarted.screen();
            ASSERT_TRUE(print_all(restarted));
            ASSERT_TRUE(support::eventually([&] { return !run.spool_left(); }));
            run.reader->settled();
            quit(restarted);
            EXPECT_EQ(restarted.exit_status(), "4\n");
        }
        const std::string all = run.reader->settled();
        SCOPED_TRACE(killed_at);
        // Before the kill: the job's first bytes. After the restart: what was left of the
        // spool file from where the feed went on, then the second job whole.
        ASSERT_EQ(before, job.substr(0, before.size()));
        const std::string after = all.substr(before.size());
        ASSERT_GE(after.size(), job.size());
        EXPECT_EQ(after.substr(after.size() - job.size()), job);
        const std::size_t again = after.size() - job.size();  // the leftover's bytes
        const bool removing = killed_at.find(" remove ") != std::string::npos ||
                              killed_at.find(" unlink ") != std::string::npos;
        if (removing && killed_at.find("to_print.") != std::string::npos) {
            EXPECT_EQ(again, 0u) << again << " bytes printed twice";
        }
    }
}

}  // namespace
