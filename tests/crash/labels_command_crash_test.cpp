// quilby-labels killed at every file operation of a command that changes a database, then the
// directory taken up again as either program takes it up at its start: each file is afterwards
// as it was before the command or as the command leaves it, and no journal or temporary copy
// stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/label_append_batch.h"
#include "core/label_removal.h"
#include "crash_checks.h"
#include "support/command_output.h"
#include "support/file_bytes.h"
#include "support/program_files.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* free_slot = support::free_directory_slot;

// A label record of 283 bytes: four keys of 10, six lines of 40, the copies of 3.
std::string label(const std::string& key1, const std::string& line1) {
    std::string key = key1;
    key.resize(10, '\0');
    std::string bytes = key + std::string(3 * 10, '\0');
    std::string first = line1;
    first.resize(40, '\0');
    bytes += first + std::string(5 * 40, '\0');
    return bytes + std::string("01\0", 3);
}

const char* const watched_files[] = {"dirs.qbp", "labdb0.ldb", "labdb1.ldb", "labdb2.ldb"};
using crash_checks::absent;
using crash_checks::file_states;

file_states files_in(const fs::path& dir) {
    return crash_checks::files_in(dir, watched_files);
}

struct scenario {
    const char* name;
    const char* arguments;  // after the program's name, run in the directory
};

// Slot 0 holds "People" with four labels, two of them the same address; "people.csv" holds 300
// more (more than one block). Slot 2 holds "Many", 600 labels of 300 addresses each there twice
// (more than one block of the new file).
const scenario scenarios[] = {
    {"import_appends", "import --csv people.csv People"},
    {"import_makes_a_database", "import --csv people.csv Fresh"},
    {"sort", "sort --by line1 People"},
    {"dedupe", "dedupe People"},
    {"sort_of_many_blocks", "sort --by line1 Many"},
    {"dedupe_of_many_blocks", "dedupe Many"},
};

fs::path prepare(const support::temp_directory& dir) {
    const auto slot_named = [](std::string name) {
        name.resize(29, ' ');
        return name;
    };
    std::string directory = slot_named("People") + free_slot + slot_named("Many");
    for (int slot = 3; slot < 100; ++slot)
        directory += free_slot;
    support::write_file_bytes(dir.path() / "dirs.qbp", directory);
    support::write_file_bytes(
        dir.path() / "labdb0.ldb",
        label("Cid", "Cid") + label("Ann", "Ann") + label("Bob", "Bob") + label("ann", "ANN."));
    std::string many;
    for (int n = 0; n < 600; ++n)
        many += label("K" + std::to_string(n), "Person " + std::to_string(n * 7 % 300));
    support::write_file_bytes(dir.path() / "labdb2.ldb", many);
    std::string rows = "Name\n";
    for (int row = 0; row < 300; ++row)
        rows += "Person " + std::to_string(row) + "\n";
    support::write_file_bytes(dir.path() / "people.csv", rows);
    return dir.path();
}

std::string run(const fs::path& dir, const scenario& s, const std::string& environment) {
    return "cd '" + dir.string() + "' && " + environment + " '" QUILBY_LABELS_BINARY "' " +
           s.arguments + " 2>/dev/null";
}

long operations_logged(const fs::path& log) {
    std::istringstream text(support::file_bytes(log));
    long lines = 0;
    for (std::string line; std::getline(text, line);)
        ++lines;
    return lines;
}

// What the next start of either program does before it reads a database.
void take_up(const fs::path& dir) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    core::recover_torn_appends();
    core::remove_scratch_copies();
    fs::current_path(before);
}

class labels_command_crash : public ::testing::TestWithParam<scenario> {
  protected:
    void SetUp() override {
        if (const auto why = crash_checks::why_it_cannot_run(false)) GTEST_SKIP() << *why;
    }
};

TEST_P(labels_command_crash, every_file_is_its_old_or_its_new_self) {
    const scenario& s = GetParam();
    support::temp_directory first;
    const fs::path dir = prepare(first);
    const file_states before = files_in(dir);
    const fs::path log = dir / "operations.log";
    const support::command_result done = support::run_command(
        run(dir, s, "LD_PRELOAD='" QUILBY_CRASH_SHIM "' QUILBY_CRASH_LOG='" + log.string() + "'"));
    ASSERT_EQ(done.status, 0);
    const long operations = operations_logged(log);
    const file_states after = files_in(dir);
    ASSERT_NE(before, after) << "the command changed nothing";
    ASSERT_GT(operations, 0);

    for (long crash_at = 1; crash_at <= operations; ++crash_at) {
        SCOPED_TRACE("killed before file operation " + std::to_string(crash_at) + " of " +
                     std::to_string(operations));
        support::temp_directory again;
        const fs::path crashed = prepare(again);
        const support::command_result killed = support::run_command(
            run(crashed, s,
                "LD_PRELOAD='" QUILBY_CRASH_SHIM "' QUILBY_CRASH_AT=" + std::to_string(crash_at)));
        EXPECT_NE(killed.status, 0);
        take_up(crashed);
        const file_states now = files_in(crashed);
        crash_checks::expect_old_or_new(now, before, after);
        for (const auto& entry : fs::directory_iterator(crashed)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with(".undo") || name.ends_with(".tmp")) << name;
        }
    }
}

void PrintTo(const scenario& s, std::ostream* out) {
    *out << s.name;
}

INSTANTIATE_TEST_SUITE_P(commands, labels_command_crash, ::testing::ValuesIn(scenarios),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
