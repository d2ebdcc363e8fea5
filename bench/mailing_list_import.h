#pragma once
// The import of a mailing list through the whole program in the headless harness, shared by
// the benchmarks that measure it and compare other imports of the same labels with it.
#include <memory>
#include <string>

#include "generated_database.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"

namespace bench {

constexpr int lines_per_record = 6;
constexpr const char* text_name = "addresses.txt";

inline std::string mailing_list(int records) {
    std::string text;
    text.reserve(std::size_t(records) * 120);
    for (int n = 1; n <= records; ++n) {
        const std::string number = std::to_string(n);
        text += "Customer number " + number + "\r\n";
        text += number + " High Street\r\n";
        text += "Little Town\r\n";
        text += "County\r\n";
        text += "AB1 2CD\r\n";
        text += "CUST" + number + "\r\n";
    }
    return text;
}

// The program with an empty database loaded.
inline harness::session& empty_database() {
    if (!program) {
        program = std::make_unique<harness::session>(shell::program_main);
        program->write_file("dirs.qbp", directory_file());
        program->write_file(label_file_name, "");
        program->press({kit::keys::ctrl_l, kit::keys::enter});
    }
    return *program;
}

// Empties the database again and loads it, so that every import starts on the same file.
inline void reload_empty(harness::session& run) {
    run.write_file(label_file_name, "");
    run.press({kit::keys::ctrl_l, kit::keys::enter});
}

// Files menu, Import data, the file, 6 lines a record, line i to field i, Finish.
inline void import_mailing_list(harness::session& run) {
    run.press({kit::keys::escape, kit::keys::escape, harness::key_for('f'), harness::key_for('i')});
    run.press({harness::key_for('A'), kit::keys::enter});
    for (int line = 1; line < lines_per_record; ++line)
        run.queue(kit::keys::down);
    run.press(kit::keys::enter);
    for (int line = 1; line <= lines_per_record; ++line) {
        if (line > 1) run.queue(kit::keys::down);
        run.queue(kit::keys::enter);
        run.queue(harness::key_for('N'));
    }
    run.press(harness::key_for('F'));
}

}  // namespace bench
