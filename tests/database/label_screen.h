#pragma once
// A session of the whole program for the label and database commands: their keys and menu
// items, the values read back from the label and info windows' cells, and the label and
// directory files of a test written or read byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/error_box.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "label_samples.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace database_test {

namespace keys = kit::keys;

// The label window's interior starts at screen row 12, column 2; the info window's at row 2,
// column 40.
constexpr int label_row = 12, label_col = 2;
constexpr int info_row = 2, info_col = 40;

// A directory file holding these names in slots 0, 1, ...; the other slots free.
inline std::string directory_with(const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& name : names)
        bytes += name + std::string(29 - name.size(), ' ');
    for (std::size_t slot = names.size(); slot < 100; ++slot) {
        bytes += "    UNUSED DIRECTORY SLOT    ";
    }
    return bytes;
}

inline std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - text.size(), ' ');
}

class label_screen : public ::testing::Test {
  protected:
    // Starts a fresh run (ending the one before, if any).
    void start() {
        session_.reset();
        session_ = std::make_unique<harness::session>(shell::program_main);
    }
    harness::session& s() { return *session_; }
    shell::program_state& state() { return shell::state(); }

    // Starts with database "Customers" in slot 0 holding sample labels 1..count, loaded.
    void start_loaded(int count) {
        start();
        s().write_file("dirs.qbp", directory_with({"Customers"}));
        s().write_file("labdb0.ldb", sample_label_file(count));
        s().press(keys::ctrl_l);
        s().press(keys::enter);
    }

    // What the label window shows.
    std::string number() { return s().text(label_row, label_col + 10, 6); }
    std::string copies() { return s().text(label_row, label_col + 27, 4); }
    std::string mark() { return s().text(label_row, label_col + 44, 3); }
    std::string key(int n) {
        static constexpr int places[4][2] = {{1, 7}, {1, 28}, {2, 7}, {2, 28}};
        return s().text(label_row + places[n - 1][0], label_col + places[n - 1][1], 10);
    }
    std::string line(int n) { return s().text(label_row + 3 + n, label_col + 8, 40); }
    // What the info window shows after "Database loaded:" and "Marked labels:" (17 cells).
    std::string loaded_name_shown() { return s().text(info_row + 2, info_col + 19, 17); }
    std::string marked_shown() { return s().text(info_row + 4, info_col + 19, 17); }

    bool screen_shows(const std::string& text) { return s().shows(text); }
    // The error box is up with this message; a key closes it.
    void expect_refusal(const std::string& message) {
        harness::expect_refusal(s(), message);
        EXPECT_FALSE(screen_shows("[ Error ]")) << s().dump();
    }

    // The label window shows sample label n under number n.
    void expect_sample_shown(int n) {
        const std::string text = std::to_string(n);
        EXPECT_EQ(number(), std::string(6 - text.size(), ' ') + text);
        EXPECT_EQ(key(1), padded("K" + text, 10));
        EXPECT_EQ(key(4), padded("Z" + text, 10));
        EXPECT_EQ(line(1), padded("Name " + text, 40));
        EXPECT_EQ(line(6), padded("Town " + text, 40));
    }

    // Runs an item of a menu of the bar from a freshly built menu bar: Esc twice closes any
    // pull-down and ends the bar, which the main loop then builds again.
    void menu_command(char menu, char item) {
        s().press({keys::escape, keys::escape, harness::key_for(menu), harness::key_for(item)});
    }
    void erase_command() { menu_command('f', 'e'); }
    void rename_command() { menu_command('f', 'r'); }
    void directory_command() { menu_command('f', 'd'); }
    void unmark_all_command() { menu_command('s', 'u'); }

    void jump_to(const std::string& answer) {
        s().press(keys::ctrl_j);
        s().type(answer);
        s().press(keys::enter);
    }

  private:
    std::unique_ptr<harness::session> session_;
};

}  // namespace database_test
