#pragma once
// A run of the whole program with the keys that reach the Serial numbers menu, its form, its
// slot list and its name window, and the bytes the serial files hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "harness/harness.h"
#include "kit/keys.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace serial_test {

namespace keys = kit::keys;

constexpr std::size_t record_size = 50;
constexpr std::size_t name_size = 30;
const std::string free_name = std::string(9, ' ') + "UNUSED SLOT" + std::string(9, ' ') + '\0';
// An empty mask, next value 0, increment 0, line 1: every record of a new "serial.dat".
const std::string first_definition = std::string(48, '\0') + std::string("\x01\x00", 2);

// The 50 bytes of a definition whose mask was typed into the form (blank-filled to 30).
inline std::string typed_definition(const std::string& mask, std::int32_t next, std::int32_t step,
                                    std::int16_t line) {
    std::string bytes = mask + std::string(30 - mask.size(), ' ') + std::string(10, '\0');
    for (std::uint32_t value : {std::uint32_t(next), std::uint32_t(step)}) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((value >> shift) & 0xFF);
    }
    bytes += char(line & 0xFF);
    bytes += char((line >> 8) & 0xFF);
    return bytes;
}

// Where the main screen shows the serial value of the info window.
constexpr int info_serial_row = 7, info_value_col = 59;
// The first item of the open Serial numbers menu.
constexpr int print_item_row = 4, print_item_col = 41;

// A run of the program started over the files an earlier run left (when given).
class plain_run : public ::testing::Test {
  protected:
    void start(harness::session_options options = {}) {
        run_.reset();  // one run at a time
        run_ = std::make_unique<harness::session>(shell::program_main, std::move(options));
    }
    harness::session& s() { return *run_; }
    bool screen_shows(const std::string& text) { return s().shows(text); }

  private:
    std::unique_ptr<harness::session> run_;
};

// The keys of the Serial numbers menu and its windows, for a fixture whose s() is the run.
template <class Run>
class serial_keys : public Run {
  protected:
    using Run::s;

    void open_serial_menu() {
        s().press(harness::key_for('o'));
        s().press(harness::key_for('s'));
    }
    // Runs an item of the Serial numbers menu; what it opens stays open.
    void serial_item(char hot) {
        open_serial_menu();
        s().press(harness::key_for(hot));
    }
    // From the Serial numbers menu back to the bar.
    void leave_menus() { s().press({keys::escape, keys::escape, keys::escape}); }

    // Types the four fields of the open definition form (each cleared first) and accepts it.
    void fill_definition(const std::string& mask, const std::string& next, const std::string& step,
                         const std::string& line) {
        const std::string texts[] = {mask, next, step};
        const std::size_t widths[] = {30, 12, 12};
        for (int field = 0; field < 3; ++field) {
            s().press(keys::ctrl_u);
            s().type(texts[field]);
            // A full field has already taken the cursor on to the next one.
            if (texts[field].size() < widths[field]) s().press(keys::enter);
        }
        s().press(keys::ctrl_u);
        s().type(line);
        s().press(keys::ctrl_enter);
    }
    // Picks the slot in the open slot list and types its name.
    void choose_slot(int slot) {
        for (int i = 0; i < slot; ++i)
            s().press(keys::down);
        s().press(keys::enter);
    }
    void name_slot(const std::string& name) {
        s().type(name);
        s().press(keys::enter);
    }
    // Define, then save in the slot under the name, and back to the bar.
    void define_and_save(const std::string& mask, const std::string& next, const std::string& step,
                         const std::string& line, int slot, const std::string& name) {
        serial_item('d');
        fill_definition(mask, next, step, line);
        choose_slot(slot);
        name_slot(name);
        leave_menus();
    }

    std::string slot_record(int slot) {
        return s().read_file("serial.dat").substr(slot * record_size, record_size);
    }
    std::string name_record(int slot) {
        return s().read_file("sername.qbp").substr(slot * name_size, name_size);
    }
    const serial::serial_state& serial_state() { return shell::state().serial; }
};

using serial_session = serial_keys<plain_run>;

}  // namespace serial_test
