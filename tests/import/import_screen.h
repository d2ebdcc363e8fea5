#pragma once
// A run of the whole program with a loaded database, for the import command: import files
// written into the session's directory, and the keys of the picker, the record-length screen
// and the mapping screen.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "database/label_screen.h"

namespace import_test {

namespace keys = kit::keys;
using harness::key_for;

// The file list's window: rows 6-21, columns 9-65; its title on row 6.
constexpr int list_top = 6, list_left = 9, list_right = 65;
constexpr int drive_list_row = 2, drive_list_col = 53;
// Interior row of record line i of the lines windows is screen row i; its bar starts at col 2.
constexpr int bar_col = 2, bar_width = 44;

// The lines of the file's records feeding one label field (fields 1-10, lines from 1).
struct field_lines {
    int field;
    std::vector<int> lines;
};

class import_screen : public database_test::label_screen {
  protected:
    void start_import() { menu_command('f', 'i'); }

    // The title of the file list, blanks around it included.
    std::string list_title() {
        const std::string row = s().text(list_top, list_left, list_right - list_left + 1);
        const std::size_t first = row.find(' ');
        const std::size_t last = row.rfind(' ');
        return first == std::string::npos ? "" : row.substr(first, last - first + 1);
    }
    bool title_ends_with(const std::string& mask) {
        const std::string title = list_title();
        const std::string end = "/" + mask + " ";
        return title.size() >= end.size() &&
               title.compare(title.size() - end.size(), end.size(), end) == 0;
    }
    bool file_list_shown() { return screen_shows("Pick file to import."); }
    bool list_shows(const std::string& entry) {
        for (int row = list_top + 1; row < 21; ++row) {
            if (s().text(row, list_left + 1, list_right - list_left - 1).find(entry) !=
                std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // In the file list: the bar to the first entry that starts with the (upper-case) letter,
    // then Enter.
    void choose(char initial) { s().press({key_for(initial), keys::enter}); }
    void set_mask(const std::string& extension) {
        s().press(key_for('m'));
        s().type(extension);
        s().press(keys::enter);
    }

    // On the record-length screen: the block grown to `length` lines, then Enter.
    void choose_length(int length) {
        for (int line = 1; line < length; ++line)
            s().press(keys::down);
        s().press(keys::enter);
    }
    // On the mapping screen: marks the lines of each field, then F. The bar starts on line 1
    // and stays where it is from one field to the next.
    void map(const std::vector<field_lines>& fields) {
        int field = 1, bar = 1;
        for (const field_lines& wanted : fields) {
            for (; field < wanted.field; ++field)
                s().press(key_for('N'));
            for (int line : wanted.lines) {
                for (; bar < line; ++bar)
                    s().press(keys::down);
                for (; bar > line; --bar)
                    s().press(keys::up);
                s().press(keys::enter);
            }
        }
        s().press(key_for('F'));
    }
    // The whole import of a file of the session's directory chosen by its initial.
    void import(char initial, int length, const std::vector<field_lines>& fields) {
        start_import();
        choose(initial);
        choose_length(length);
        map(fields);
    }

    std::string label_file() { return s().read_file("labdb0.ldb"); }
};

// A label as the import writes it: trimmed fields, copies "01".
inline core::label_record imported(std::vector<std::string> lines,
                                   std::vector<std::string> label_keys = {}) {
    core::label_record label{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        database_test::set_text(label.lines[i], core::line_width, lines[i]);
    for (std::size_t i = 0; i < label_keys.size(); ++i)
        database_test::set_text(label.keys[i], core::key_width, label_keys[i]);
    database_test::set_text(label.copies, core::copies_width, "01");
    return label;
}

inline std::string records(std::initializer_list<core::label_record> labels) {
    std::string bytes;
    for (const core::label_record& label : labels)
        bytes += database_test::record_bytes(label);
    return bytes;
}

}  // namespace import_test
