#pragma once
// A session of the whole program for the printing commands: files laid down before the
// program starts (so that start-up reads them), a database of given labels, the menu items of
// the Printing menu, and the bytes that reached the printer ports and the spool file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/label_record.h"
#include "core/label_record_layout.h"
#include "core/printer_settings.h"
#include "harness/error_box.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace printing_test {

namespace keys = kit::keys;
using harness::key_for;

constexpr char reset_bytes[] = "\x1b@";
constexpr char crlf[] = "\r\n";
// The label window's interior starts at screen row 12, column 2.
constexpr int label_row = 12, label_col = 2;

inline std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}
// The text followed by blanks up to the width.
inline std::string padded(const std::string& text, std::size_t width) {
    return text + blanks(width - text.size());
}
inline std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A label with these lines (the rest empty) and copies.
inline core::label_record make_label(std::vector<std::string> lines,
                                     const std::string& copies = "01") {
    core::label_record label{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::snprintf(label.lines[i], core::line_width, "%s", lines[i].c_str());
    std::snprintf(label.copies, core::copies_width, "%s", copies.c_str());
    return label;
}

inline std::string label_file(const std::vector<core::label_record>& labels) {
    std::string bytes;
    for (const core::label_record& label : labels) {
        core::label_bytes record{};
        core::encode_label(label, record);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

// The directory file with "Customers" in slot 0.
inline std::string one_database_directory() {
    std::string bytes = padded("Customers", 29);
    for (int slot = 1; slot < 100; ++slot)
        bytes += "    UNUSED DIRECTORY SLOT    ";
    return bytes;
}

// "label.prt" holding the factory settings as changed by `change`.
inline std::string settings_file(const std::function<void(core::printer_settings&)>& change) {
    core::printer_settings settings = core::default_printer_settings();
    change(settings);
    return core::encode_printer_settings(settings);
}

class print_session : public ::testing::Test {
  protected:
    using files = std::map<std::string, std::string>;

    // Starts a fresh run with the files in its directory; `before` runs on the program's thread
    // just before the program starts.
    void start(files laid_down = {}, std::function<void()> before = {}) {
        session_.reset();
        session_ = std::make_unique<harness::session>([laid_down, before] {
            for (const auto& [name, bytes] : laid_down) {
                std::ofstream out(name, std::ios::binary);
                out << bytes;
            }
            if (before) before();
            return shell::program_main();
        });
    }
    // Starts with "Customers" loaded, holding the labels, and the settings file when given.
    void start_loaded(const std::vector<core::label_record>& labels,
                      const std::string& settings = {}) {
        files laid_down = {{"dirs.qbp", one_database_directory()},
                           {"labdb0.ldb", label_file(labels)}};
        if (!settings.empty()) laid_down["label.prt"] = settings;
        start(laid_down);
        s().press(keys::ctrl_l);
        s().press(keys::enter);
    }
    harness::session& s() { return *session_; }
    shell::program_state& state() { return shell::state(); }

    // Runs an item of a bar menu from a freshly built bar.
    void menu_command(char menu, char item) {
        s().press({keys::escape, keys::escape, key_for(menu), key_for(item)});
    }
    void printing_item(char item) { menu_command('p', item); }

    // What printer port 0 received after the start-up reset.
    std::string printed() {
        const std::string bytes = s().printers().port_bytes(0);
        EXPECT_EQ(bytes.substr(0, 2), reset_bytes);
        return bytes.size() < 2 ? std::string() : bytes.substr(2);
    }
    std::string spooled() {
        return s().file_exists("to_print.qbx") ? s().read_file("to_print.qbx") : "";
    }

    bool screen_shows(const std::string& text) { return s().shows(text); }
    // The error box is up with this message; a key closes it.
    void expect_refusal(const std::string& message) { harness::expect_refusal(s(), message); }
    bool error_shown() { return screen_shows("[ Error ]"); }

  private:
    std::unique_ptr<harness::session> session_;
};

}  // namespace printing_test
