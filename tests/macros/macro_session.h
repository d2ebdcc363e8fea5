#pragma once
// A run of the whole program for the macro commands: macro files written before start-up,
// recording and playing through the keys, and the menu bar's selection as a count of the
// arrow keys that reached it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace macro_test {

namespace keys = kit::keys;
using key_list = std::vector<kit::key_code>;

constexpr int bottom_row = 24;
const std::string free_name = "UNUSED MACRO" + std::string(17, ' ');

// "macros.dat" with these lists in the slots given (1-30), every other list empty.
inline std::string key_file(const std::map<int, key_list>& lists) {
    std::string bytes(6200, '\0');
    for (const auto& [slot, keys] : lists) {
        std::size_t at = 200 * (slot - 1);
        for (kit::key_code key : keys) {
            bytes[at++] = char(key & 0xFF);
            bytes[at++] = char(key >> 8);
        }
    }
    return bytes;
}

// One 200-byte list of "macros.dat".
inline key_list stored_list(const std::string& file, int slot) {
    key_list keys;
    for (std::size_t at = 200 * (slot - 1); at < 200u * slot; at += 2)
        keys.push_back(kit::key_code(std::uint8_t(file[at]) | std::uint8_t(file[at + 1]) << 8));
    return keys;
}

// The keys of a list up to its end mark, as playback sees them.
inline key_list keys_before_end(const key_list& list) {
    key_list keys;
    for (kit::key_code key : list) {
        if (key == 0) break;
        keys.push_back(key);
    }
    return keys;
}

// "macronam.qbp" with these names in the slots given (1-30), every other slot free.
inline std::string names_file(const std::map<int, std::string>& names) {
    std::string bytes;
    for (int slot = 1; slot <= 31; ++slot) {
        auto named = names.find(slot);
        std::string record = named != names.end() ? named->second : free_name;
        record.resize(30, '\0');
        bytes += record;
    }
    return bytes;
}

// The name of one slot of "macronam.qbp", up to its NUL.
inline std::string stored_name(const std::string& file, int slot) {
    return std::string(file.c_str() + 30 * (slot - 1));
}

// Columns of the bar's items; arrow keys move the selection across them.
constexpr int bar_cols[] = {2, 11, 22, 35, 49, 61, 73};
constexpr std::uint8_t selection_attr = 0x0F;

class macro_screen : public ::testing::Test {
  protected:
    // Starts the program with these macro files (none given: the program makes its own).
    void start(const std::map<int, std::string>& names = {},
               const std::map<int, key_list>& lists = {}) {
        if (names.empty() && lists.empty())
            start_with_files({}, {});
        else
            start_with_files(names_file(names), key_file(lists));
    }
    // Starts the program with the bytes of the two files (empty: no such file).
    void start_with_files(const std::string& names_bytes, const std::string& keys_bytes) {
        session_.reset();
        session_ = std::make_unique<harness::session>([=] {
            if (!names_bytes.empty())
                std::ofstream("macronam.qbp", std::ios::binary) << names_bytes;
            if (!keys_bytes.empty()) std::ofstream("macros.dat", std::ios::binary) << keys_bytes;
            return shell::program_main();
        });
    }
    harness::session& s() { return *session_; }
    shell::program_state& state() { return shell::state(); }

    // Which bar item the selection is on (0 Files ... 6 Quit), -1 when none.
    int bar_selection() {
        for (int item = 0; item < 7; ++item) {
            if (s().attr(0, bar_cols[item]) == selection_attr) return item;
        }
        return -1;
    }

    // Ctrl-R, the slot from the list, the name, then any key at the notice: the recording
    // runs and waits for its first key.
    void begin_recording(int slot, const std::string& name) {
        s().press(keys::ctrl_r);
        for (int i = 1; i < slot; ++i)
            s().press(keys::down);
        s().press(keys::enter);
        s().type(name);
        s().press(keys::enter);
        s().press(harness::key_for(' '));
    }
    // Keys typed one at a time, each read by the recording as it waits.
    void type_recorded(const key_list& keys) {
        for (kit::key_code key : keys)
            s().press(key);
    }
    // Ctrl-R ends the recording; a key answers the banner.
    void finish_recording() {
        s().press(keys::ctrl_r);
        s().press(harness::key_for(' '));
    }

    bool screen_shows(const std::string& text) { return s().shows(text); }

  private:
    std::unique_ptr<harness::session> session_;
};

}  // namespace macro_test
