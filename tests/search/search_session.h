#pragma once
// A run of the whole program over a label database written byte for byte, with the screen
// places the search commands change and the keys that reach them through the menus.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace search_test {

namespace keys = kit::keys;

constexpr int key_field_width = 10;
constexpr int add_line_field_width = 25;

// Where the main screen puts the windows' interiors (screen row and column of cell (0, 0)).
constexpr int search_row = 3, search_col = 2;
constexpr int search_rows = 6, search_cols = 52;
constexpr int label_row = 12, label_col = 2;
constexpr int info_row = 2, info_col = 40;
// The search type item in the open Searching menu.
constexpr int type_item_row = 4, type_item_col = 35;

// One label of a test database: keys 1-4 and lines 1-6, the rest empty.
struct label_text {
    std::vector<std::string> keys = {};
    std::vector<std::string> lines = {};
};

// The 283 bytes of a label record: each field its text, then NULs to its width.
inline std::string record_bytes(const label_text& label) {
    auto field = [](const std::vector<std::string>& texts, std::size_t i, std::size_t width) {
        std::string text = i < texts.size() ? texts[i] : std::string();
        text.resize(width, '\0');
        text.back() = '\0';
        return text;
    };
    std::string bytes;
    for (std::size_t i = 0; i < 4; ++i)
        bytes += field(label.keys, i, 10);
    for (std::size_t i = 0; i < 6; ++i)
        bytes += field(label.lines, i, 40);
    bytes += std::string("01\0", 3);
    return bytes;
}

inline std::string label_file(const std::vector<label_text>& labels) {
    std::string bytes;
    for (const auto& label : labels)
        bytes += record_bytes(label);
    return bytes;
}

// "Search test" in slot 0, the other 99 slots free.
inline std::string directory_file() {
    std::string name = "Search test";
    std::string bytes = name + std::string(29 - name.size(), ' ');
    for (int slot = 1; slot < 100; ++slot)
        bytes += "    UNUSED DIRECTORY SLOT    ";
    return bytes;
}

// What a set of cells shows: characters and attributes.
struct cells_shown {
    std::string text;
    std::vector<std::uint8_t> attrs;
    bool operator==(const cells_shown&) const = default;
};

inline void PrintTo(const cells_shown& shown, std::ostream* out) {
    *out << "\n" << shown.text << "attributes:";
    for (std::size_t i = 0; i < shown.attrs.size(); ++i) {
        if (i % search_cols == 0) *out << "\n";
        *out << std::hex << int(shown.attrs[i]) << ' ';
    }
}

class search_session : public ::testing::Test {
  protected:
    void start() {
        session_.reset();  // one run at a time
        session_ = std::make_unique<harness::session>(shell::program_main);
    }

    // Starts the program and loads slot 0 holding these labels.
    void start_loaded(const std::vector<label_text>& labels) {
        start();
        write_database(labels);
        s().press(keys::ctrl_l);
        s().press(keys::enter);
    }
    void write_database(const std::vector<label_text>& labels) {
        s().write_file("dirs.qbp", directory_file());
        s().write_file("labdb0.ldb", label_file(labels));
    }

    harness::session& s() { return *session_; }

    // Runs an item of the Searching menu from the bar and leaves the menu again.
    void searching_item(char hot) {
        open_searching_item(hot);
        s().press(keys::escape);
    }
    // Opens the Searching menu and selects the item; a form it opens stays open.
    void open_searching_item(char hot) {
        s().press(harness::key_for('s'));
        s().press(harness::key_for(hot));
    }

    // Types the fields of the open search form (keys 1-4, then lines 1-6; missing ones are
    // left as they are) and accepts it, then leaves the menu.
    void fill_search_form(const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < 10; ++i) {
            const std::string text = i < fields.size() ? fields[i] : std::string();
            s().type(text);
            const std::size_t width = i < 4 ? key_field_width : add_line_field_width;
            // A full field already moved the cursor on to the next one.
            if (text.size() < width || i == 9) s().press(keys::enter);
        }
        s().press(keys::escape);
    }
    void add_search_info(const std::vector<std::string>& fields) {
        open_searching_item('a');
        fill_search_form(fields);
    }

    int label_number() { return std::stoi(s().text(label_row, label_col + 10, 6)); }
    std::string mark_shown() { return s().text(label_row, label_col + 44, 3); }
    std::string marked_count_shown() { return s().text(info_row + 4, info_col + 19, 6); }
    std::string type_shown() { return s().text(search_row + 5, search_col + 1, 10); }

    cells_shown search_window_shown() {
        cells_shown shown;
        for (int row = search_row; row < search_row + search_rows; ++row) {
            shown.text += s().text(row, search_col, search_cols) + "\n";
            for (int col = search_col; col < search_col + search_cols; ++col) {
                shown.attrs.push_back(s().attr(row, col));
            }
        }
        return shown;
    }

    bool screen_shows(const std::string& text) { return s().shows(text); }

    // The label numbers whose mark is set.
    std::vector<int> marked_labels() {
        std::vector<int> marked;
        const auto& marks = shell::state().database.marks;
        for (std::size_t n = 1; n < marks.size(); ++n) {
            if (marks[n] != 0) marked.push_back(int(n));
        }
        return marked;
    }

  private:
    std::unique_ptr<harness::session> session_;
};

}  // namespace search_test
