// The Serial numbers menu: switching serial printing on and off, the definition form, saving
// a definition to a named slot and loading it back, and what each leaves in the two files.
#include <filesystem>
#include <string>

#include "serial/serial_session.h"

namespace serial_test {
namespace {

using serial_commands = serial_session;

// With no definition in memory, the item answers with a message instead of switching. The flag,
// the item text in the menu still open, and the info window read after the menus close must all
// agree that printing is off.
TEST_F(serial_commands, switching_on_without_a_definition_is_refused) {
    start();
    serial_item('p');
    EXPECT_TRUE(screen_shows(" Serial number remains undefined. ")) << s().dump();
    s().press(keys::enter);
    EXPECT_FALSE(serial_state().print_serial);
    EXPECT_EQ(s().text(print_item_row, print_item_col, 22), "Print serial no   [NO]");
    leave_menus();
    EXPECT_EQ(s().text(info_serial_row, info_value_col, 3), "No ");
}

// The two passes share one run: the first switches printing on, the second switches it off again,
// so the order of the list matters. A definition has to be saved first, since the switch is
// refused without one.
TEST_F(serial_commands, item_text_and_info_value_follow_the_switch) {
    start();
    define_and_save("No. !#", "100", "5", "2", 3, "Tickets");
    for (const char* shown : {"Yes", "No "}) {
        SCOPED_TRACE(shown);
        serial_item('p');
        // The conversion to std::string makes this compare the characters; two plain char pointers
        // would be compared by address.
        const bool on = std::string(shown) == "Yes";
        EXPECT_EQ(serial_state().print_serial, on);
        // Both texts are 22 characters long, because the shorter [NO] has one more space before
        // it, so the closing bracket stays in the same column.
        EXPECT_EQ(s().text(print_item_row, print_item_col, 22),
                  on ? "Print serial no  [YES]" : "Print serial no   [NO]");
        leave_menus();
        // The blank in "No " is part of the check: it shows that the last letter of the earlier
        // "Yes" has been overwritten.
        EXPECT_EQ(s().text(info_serial_row, info_value_col, 3), shown);
        EXPECT_EQ(s().attr(info_serial_row, info_value_col), 0x3E);
    }
}

TEST_F(serial_commands, definition_saved_to_a_slot_writes_its_record_and_name) {
    start();
    // Taken before the save, so that the bytes of the other slots can be compared with it
    // afterwards.
    const std::string names_before = s().read_file("sername.qbp");
    define_and_save("No. !#", "100", "5", "2", 3, "Tickets");

    const std::string definitions = s().read_file("serial.dat");
    // 31 slots of 50 bytes make 1550. This is an ASSERT because substr throws when it starts past
    // the end of a short file.
    ASSERT_EQ(definitions.size(), 1550u);
    // Slots that were never saved hold the definition the file was created with, so a record
    // written at the wrong offset shows up under its slot number.
    for (int slot = 0; slot < 31; ++slot) {
        EXPECT_EQ(definitions.substr(slot * record_size, record_size),
                  slot == 3 ? typed_definition("No. !#", 100, 5, 2) : first_definition)
            << "slot " << slot;
    }
    const std::string names = s().read_file("sername.qbp");
    ASSERT_EQ(names.size(), 930u);
    // The name and its NUL; the record's other bytes keep what they held.
    EXPECT_EQ(name_record(3), std::string("Tickets\0", 8) + free_name.substr(8));
    // Slot 3 of the 30-byte name records covers bytes 90 to 119 (3 * 30 up to 4 * 30); the bytes
    // on both sides must be as they were.
    EXPECT_EQ(names.substr(0, 90), names_before.substr(0, 90));
    EXPECT_EQ(names.substr(120), names_before.substr(120));
    // Saving also puts the definition in use: its slot becomes the one that later numbers are
    // written back to.
    EXPECT_TRUE(serial_state().serial_defined);
    EXPECT_EQ(serial_state().serial_slot, 3);
    EXPECT_FALSE(s().file_exists("sername.qbp.tmp"));
}

TEST_F(serial_commands, line_number_is_kept_between_one_and_the_label_depth) {
    struct example {
        const char* typed;
        int stored;
    };
    // The upper limit is the label depth, 6 here: 9 is lowered to 6, while 0 and a blank field are
    // raised to 1. With a deeper label a larger line number is kept.
    for (const example& e : {example{"9", 6}, {"0", 1}, {" ", 1}, {"4", 4}}) {
        SCOPED_TRACE(e.typed);
        start();
        serial_item('d');
        fill_definition("!#", "1", "1", e.typed);
        // No slot has been chosen yet: completing the form is enough to put its values in memory.
        EXPECT_EQ(serial_state().serial_definition.mask_line, e.stored);
    }
}

TEST_F(serial_commands, numbers_beyond_thirty_two_bits_wrap) {
    start();
    serial_item('d');
    // The values keep their low 32 bits, read as signed. 4294967297 is 2^32 + 1 and leaves 1;
    // 999999999999 less 232 * 2^32 is 3567587327, and less another 2^32 it is -727379969.
    fill_definition("!#", "4294967297", "999999999999", "1");
    EXPECT_EQ(serial_state().serial_definition.next_value, 1);
    EXPECT_EQ(serial_state().serial_definition.increment, -727379969);
}

// After a completed form, Esc at the slot list keeps the new values in memory only; the slot
// of an earlier save stays the slot the numbers go to.
TEST_F(serial_commands, escape_at_the_slot_list_keeps_the_new_values_in_memory_only) {
    start();
    define_and_save("No. !#", "100", "5", "2", 3, "Tickets");
    // Both files are read after the first save, so the comparisons at the end show that the
    // second, unsaved form wrote nothing.
    const std::string definitions = s().read_file("serial.dat");
    const std::string names = s().read_file("sername.qbp");
    serial_item('d');
    fill_definition("Seat !#", "7", "2", "5");
    s().press(keys::escape);
    // The mask in memory is padded with spaces, so the comparison takes its first 7 characters,
    // the length of "Seat !#".
    EXPECT_EQ(std::string(serial_state().serial_definition.mask, 7), "Seat !#");
    EXPECT_EQ(serial_state().serial_definition.next_value, 7);
    EXPECT_TRUE(serial_state().serial_defined);
    // Memory and slot 3 now hold different definitions, and the next number taken would write the
    // new one over the slot's record.
    EXPECT_EQ(serial_state().serial_slot, 3);
    EXPECT_EQ(s().read_file("serial.dat"), definitions);
    EXPECT_EQ(s().read_file("sername.qbp"), names);
}

TEST_F(serial_commands, escape_in_the_form_or_at_the_name_changes_nothing) {
    for (int step : {0, 1}) {
        SCOPED_TRACE(step == 0 ? "form" : "name");
        start();
        open_serial_menu();
        // Dumped with the menu already open, since Esc has to lead back to exactly this picture.
        const std::string screen = s().dump();
        const std::string definitions = s().read_file("serial.dat");
        const std::string names = s().read_file("sername.qbp");
        s().press(harness::key_for('d'));
        if (step == 0) {
            s().type("Seat !#");
        } else {
            // Here the form is completed and slot 4 chosen, so Esc comes while the name is being
            // typed, with more windows open than in the first case.
            fill_definition("Seat !#", "7", "2", "5");
            choose_slot(4);
            s().type("Seats");
        }
        s().press(keys::escape);
        EXPECT_EQ(s().dump(), screen) << "every window it opened is closed";
        EXPECT_EQ(s().read_file("serial.dat"), definitions);
        EXPECT_EQ(s().read_file("sername.qbp"), names);
        EXPECT_FALSE(serial_state().serial_defined);
        // The files and the screen are unchanged in both cases, but memory differs: text typed
        // into an unfinished form is dropped, while a completed form leaves its mask there. Even
        // then serial_defined stays false, as nothing was saved or loaded.
        EXPECT_EQ(serial_state().serial_definition.mask[0], step == 0 ? '\0' : 'S');
    }
}

TEST_F(serial_commands, definition_loaded_after_a_restart_is_the_one_saved) {
    start();
    define_and_save("No. !#", "115", "5", "2", 3, "Tickets");
    harness::session_options earlier;
    // The new run gets both files of the first one: the definitions to load and the names that the
    // slot list shows.
    earlier.files = {{"serial.dat", s().read_file("serial.dat")},
                     {"sername.qbp", s().read_file("sername.qbp")}};

    start(earlier);
    serial_item('l');
    EXPECT_TRUE(screen_shows("Tickets")) << s().dump();
    choose_slot(3);
    const core::serial_definition& loaded = serial_state().serial_definition;
    // The form stored the mask padded to its 30 columns, 6 characters and 24 spaces, and the
    // padding survives the file.
    EXPECT_EQ(std::string(loaded.mask), "No. !#" + std::string(24, ' '));
    EXPECT_EQ(loaded.next_value, 115);
    EXPECT_EQ(loaded.increment, 5);
    EXPECT_EQ(loaded.mask_line, 2);
    EXPECT_TRUE(serial_state().serial_defined);
    EXPECT_EQ(serial_state().serial_slot, 3);
    // Loading makes the definition usable but does not switch printing on.
    EXPECT_FALSE(serial_state().print_serial);
    leave_menus();
    EXPECT_EQ(s().text(info_serial_row, info_value_col, 3), "No ");

    // The form shows the loaded definition.
    serial_item('d');
    EXPECT_EQ(s().text(12, 24, 30), "No. !#" + std::string(24, ' '));
    EXPECT_EQ(s().text(14, 36, 12), "115         ");
    EXPECT_EQ(s().text(15, 36, 12), "5           ");
    EXPECT_EQ(s().text(16, 36, 1), "2");
}

// With the mouse's point and shoot, a click on an entry of the slot list picks that slot.
TEST_F(serial_commands, click_on_a_slot_loads_it) {
    start();
    define_and_save("No. !#", "100", "5", "2", 2, "Tickets");
    harness::session_options earlier;
    earlier.mouse_present = true;
    earlier.files = {{"serial.dat", s().read_file("serial.dat")},
                     {"sername.qbp", s().read_file("sername.qbp")}};
    start(earlier);
    serial_item('l');
    platform::mouse_report click;
    click.row = 9, click.col = 45;  // the third entry: the list's interior starts at row 7
    click.left_down = click.left_pressed = true;
    s().mouse(click);
    // No key follows the click, so the click alone both picks the entry and loads it.
    EXPECT_TRUE(serial_state().serial_defined) << s().dump();
    EXPECT_EQ(serial_state().serial_slot, 2);
    EXPECT_EQ(serial_state().serial_definition.next_value, 100);
}

TEST_F(serial_commands, definition_form_shows_its_texts) {
    start();
    serial_item('d');
    // The help text is searched for within row 8, so its exact column is left open, unlike the
    // texts below.
    EXPECT_NE(s().text(8, 15, 51).find("\xB4 Press F1 for help \xC3"), std::string::npos);
    EXPECT_EQ(s().text(9, 16, 37), "             Serial number definition");
    EXPECT_EQ(s().text(10, 16, 37), "             ------------------------");
    EXPECT_EQ(s().text(12, 17, 7), " Mask: ");
    EXPECT_EQ(s().text(14, 17, 19), "   Starting value: ");
    EXPECT_EQ(s().text(15, 17, 19), " Additional value: ");
    EXPECT_EQ(s().text(16, 17, 19), "      Line number: ");
    EXPECT_EQ(s().attr(9, 20), 0x70);
    EXPECT_EQ(s().attr(12, 18), 0x78);
}

TEST_F(serial_commands, loading_a_free_slot_is_refused) {
    start();
    serial_item('l');
    // Nothing has been saved in this run, so slot 5 still has the name record of a free slot.
    choose_slot(5);
    EXPECT_TRUE(screen_shows(" This slot is empty.")) << s().dump();
    s().press(keys::enter);
    EXPECT_FALSE(serial_state().serial_defined);
}

// A serial file that cannot be written or read is reported once, and memory keeps what the
// files hold.
TEST_F(serial_commands, file_that_cannot_be_used_is_reported) {
    struct example {
        const char* broken_file;
        char command;
        const char* message;
        bool defined_after;
    };
    // Both save cases show the same message but end differently. When the definition cannot be
    // written, nothing becomes defined; when the name file alone fails, the definition still
    // counts as defined.
    const example examples[] = {
        {"serial.dat", 's', "DISK ERROR! Serial number not saved.", false},
        {"sername.qbp", 's', "DISK ERROR! Serial number not saved.", true},
        {"serial.dat", 'l', "DISK ERROR! Serial number not loaded.", false},
    };
    for (const example& e : examples) {
        SCOPED_TRACE(std::string(e.broken_file) + " " + e.command);
        harness::session_options options;
        std::string names = std::string(3 * name_size, '\0');
        names.replace(0, free_name.size(), free_name);
        // The string starts with three records, and from slot 3 on each position equals the
        // current length, so replace appends. The slots must go upwards, because a position past
        // the end throws.
        for (int slot = 1; slot < 31; ++slot)
            names.replace(slot * name_size, name_size,
                          slot == 2 ? std::string("Old\0", 4) + free_name.substr(4) : free_name);
        options.files = {{"sername.qbp", names.substr(0, 930)}};
        start(options);
        // A directory under the file's name makes opening it as a file fail. This comes after the
        // start, so the name "Old" has already been read into memory.
        std::filesystem::remove(s().dir() / e.broken_file);
        std::filesystem::create_directory(s().dir() / e.broken_file);
        serial_item(e.command);
        choose_slot(2);
        // Loading asks for no name, so typing one there would send stray keys to the message.
        if (e.command == 's') name_slot("New");
        EXPECT_TRUE(screen_shows(e.message)) << s().dump();
        s().press(keys::enter);
        EXPECT_FALSE(screen_shows(e.message));
        EXPECT_EQ(serial_state().serial_defined, e.defined_after);
        // Even after "New" was typed, memory keeps the old name, because the save did not
        // complete.
        EXPECT_EQ(std::string(serial_state().serial_names[2].data()), "Old");
    }
}

}  // namespace
}  // namespace serial_test
