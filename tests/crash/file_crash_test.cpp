// The built program killed at every file operation of the commands that change a database,
// then started again: whatever the moment, each file is afterwards either as it was before the
// command or as the command leaves it, never anything in between.
//
// A preloaded library counts the file operations and kills the program right before the
// numbered one. A first run of each command, not killed, learns which operations belong to
// the command and what the files look like after it; then one run is killed before each of
// those operations in turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "crash_checks.h"
#include "support/file_bytes.h"
#include "support/program_files.h"
#include "support/temp_directory.h"
#include "support/tmux_program.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* free_slot = support::free_directory_slot;

// The files a command may change; a missing file reads as absent.
const char* const watched_files[] = {"dirs.qbp", "labdb0.ldb"};
using crash_checks::absent;
using crash_checks::file_states;

file_states files_in(const fs::path& dir) {
    return crash_checks::files_in(dir, watched_files);
}

struct step {
    const char* keys;    // tmux key names; empty when only text is typed
    const char* text;    // typed as it stands, after the keys
    const char* awaits;  // shown on the screen once the step has been taken
};

struct scenario {
    const char* name;
    // Slot 0 holds a database of three labels, loaded first; without it the directory has
    // only free slots.
    bool database;
    std::vector<step> command;  // the keys of the command itself
    // The text file "people.txt" that an import reads; none when null.
    const char* import_text = nullptr;
};

const step load_slot_0[] = {
    {"C-l", "", "UNUSED DIRECTORY SLOT"},
    {"Enter", "", "Number of labels: 3"},
};

const scenario scenarios[] = {
    {"create",
     false,
     {{"C-l", "", "UNUSED DIRECTORY SLOT"},
      {"Enter", "", "Please enter a name"},
      {"", "Crash test", "Crash test"},
      {"Enter", "", "Number of labels: 0"}}},
    {"add",
     true,
     {{"F2", "", "Label # [     4]"},
      {"", "Dora", "Dora"},
      {"Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter", "", "this label?"},
      {"y", "", "Number of labels: 4"}}},
    {"edit",
     true,
     {{"F5", "", "Label # [     1]"},
      {"", "Z", "Znn"},
      {"Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Enter", "", "this label?"},
      {"y", "", "Number of labels: 3"}}},
    {"delete", true, {{"C-d", "", "this label?"}, {"y", "", "Number of labels: 2"}}},
    {"erase",
     true,
     {{"f", "", "Erase database"},
      {"e", "", "Database to erase"},
      {"Enter", "", "to erase, any other key"},
      {"y", "", "Database loaded: NONE"}}},
    {"rename",
     true,
     {{"f", "", "Rename database"},
      {"r", "", "Database to rename"},
      {"Enter", "", "Please enter the new name"},
      {"", "Renamed", "Renamed"},
      {"Enter", "", "Database loaded: Renamed"}}},
    // Records of one line each, three labels appended as one whole.
    {"import",
     true,
     {{"f", "", "Import data"},
      {"i", "", "Pick file to import."},
      {"P", "", "people.txt"},
      {"Enter", "", "select label"},
      {"Enter", "", "Which lines make up the"},
      {"F", "", "Number of labels: 6"}},
     "Dora\r\nEve\r\nFay\r\n"},
};

class file_crash : public ::testing::TestWithParam<scenario> {
  protected:
    void SetUp() override {
        if (const auto why = crash_checks::why_it_cannot_run(true)) GTEST_SKIP() << *why;
    }

    // A fresh directory with the files of the scenario.
    fs::path prepare(const scenario& s) {
        const fs::path dir =
            dirs_.emplace_back(std::make_unique<support::temp_directory>())->path();
        if (s.database) {
            support::write_file_bytes(dir / "dirs.qbp",
                                      support::directory_with("Crash test database"));
            support::write_file_bytes(dir / "labdb0.ldb", support::label_record_bytes("Ann") +
                                                              support::label_record_bytes("Bob") +
                                                              support::label_record_bytes("Cid"));
        } else {
            support::write_file_bytes(dir / "dirs.qbp", support::directory_with(free_slot));
        }
        if (s.import_text) support::write_file_bytes(dir / "people.txt", s.import_text);
        return dir;
    }

    // The operations the library logged, one line each: "number operation [file]".
    static std::vector<std::string> operations_logged(const fs::path& log) {
        std::istringstream text(support::file_bytes(log));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // Takes the steps one by one; false as soon as the program has ended instead.
    static bool take(support::tmux_program& program, const step& s) {
        if (*s.keys != '\0') program.send(s.keys);
        if (*s.text != '\0') program.send_text(s.text);
        support::eventually([&] { return program.ended() || program.shows(s.awaits); });
        return !program.ended();
    }

    std::vector<std::unique_ptr<support::temp_directory>> dirs_;
};

TEST_P(file_crash, every_file_is_its_old_or_its_new_self) {
    const scenario& s = GetParam();
    const fs::path dir = prepare(s);
    const fs::path log = dir.string() + ".log";
    file_states before;  // as the files stand when the command starts

    long first = 0;
    long last = 0;
    {
        support::tmux_program program(dir);
        ASSERT_TRUE(program.start(
            QUILBY_BINARY, {"LD_PRELOAD=" QUILBY_CRASH_SHIM, "QUILBY_CRASH_LOG=" + log.string()}));
        ASSERT_TRUE(support::eventually([&] { return program.shows("Info window"); }))
            << program.screen();
        if (s.database) {
            for (const step& st : load_slot_0)
                ASSERT_TRUE(take(program, st)) << st.keys << "\n" << program.screen();
        }
        first = static_cast<long>(operations_logged(log).size()) + 1;
        before = files_in(dir);
        for (const step& st : s.command)
            ASSERT_TRUE(take(program, st)) << st.awaits << "\n" << program.screen();
        // The command is over once the program has taken a key after it: Esc closes the Files
        // menu that erase and rename leave open; after the other commands F opens it first.
        // Each key's effect is awaited, so that the Esc is never read together with the next
        // key as one Alt key.
        constexpr const char* files_menu = "Load database  (Cntrl L)";
        if (!program.shows(files_menu)) {
            ASSERT_TRUE(program.press("f", files_menu)) << program.screen();
        }
        ASSERT_TRUE(program.press("Escape", files_menu, false)) << program.screen();
        const std::vector<std::string> logged = operations_logged(log);
        last = static_cast<long>(logged.size());
        // A command that reports success has its bytes on disk: its last step is a sync.
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find(" fsync"), std::string::npos) << logged.back();
        program.send("q");
        EXPECT_EQ(program.exit_status(), "4\n");
    }
    fs::remove(log);
    const file_states after = files_in(dir);
    ASSERT_FALSE(before == after) << "the command changed nothing";
    ASSERT_LE(first, last) << "the command made no file operation";

    for (long crash_at = first; crash_at <= last; ++crash_at) {
        SCOPED_TRACE("killed before file operation " + std::to_string(crash_at - first + 1) +
                     " of " + std::to_string(last - first + 1));
        const fs::path run = prepare(s);
        {
            support::tmux_program program(run);
            ASSERT_TRUE(program.start(
                QUILBY_BINARY,
                {"LD_PRELOAD=" QUILBY_CRASH_SHIM, "QUILBY_CRASH_AT=" + std::to_string(crash_at)}));
            ASSERT_TRUE(support::eventually([&] { return program.shows("Info window"); }));
            bool alive = true;
            if (s.database) {
                for (const step& st : load_slot_0)
                    alive = alive && take(program, st);
            }
            for (const step& st : s.command)
                alive = alive && take(program, st);
            // The last operation may come after the screen has shown the command's end.
            EXPECT_TRUE(!alive || support::eventually([&] { return program.ended(); }))
                << "the program was not stopped\n"
                << program.screen();
            EXPECT_NE(program.exit_status(), "4\n");
        }
        // The next start mends what the crash left half done, and leaves no journal behind.
        {
            support::tmux_program restarted(run);
            ASSERT_TRUE(restarted.start(QUILBY_BINARY));
            ASSERT_TRUE(support::eventually([&] { return restarted.shows("Info window"); }))
                << restarted.screen();
            restarted.send("q");
            EXPECT_EQ(restarted.exit_status(), "4\n");
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(run / "labdb0.ldb.undo")));
        const file_states now = files_in(run);
        crash_checks::expect_old_or_new(now, before, after);
        // A database created later in a free slot must start empty: no labels stay behind one.
        if (now.at("dirs.qbp").compare(0, 29, free_slot) == 0) {
            EXPECT_TRUE(now.at("labdb0.ldb") == absent || now.at("labdb0.ldb").empty())
                << "labels left behind a free slot";
        }
    }
}

void PrintTo(const scenario& s, std::ostream* out) {
    *out << s.name;
}

INSTANTIATE_TEST_SUITE_P(commands, file_crash, ::testing::ValuesIn(scenarios),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
