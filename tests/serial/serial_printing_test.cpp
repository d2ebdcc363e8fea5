// Serial numbers in printed labels: the mask over its line, one number per printed copy, the
// slot holding the next number after every use, and "!#" typed into a label.
#include <filesystem>
#include <string>
#include <vector>

#include "printing/print_session.h"
#include "serial/serial_session.h"

namespace serial_test {
namespace {

using printing_test::crlf;
using printing_test::make_label;
using printing_test::padded;
using printing_test::repeat;

const std::string end_of_job = repeat(crlf, 6);

// One label on the factory settings: six lines of 40, each ended by a line end.
std::string printed_label(const std::vector<std::string>& lines) {
    std::string bytes;
    for (std::size_t line = 0; line < 6; ++line)
        bytes += padded(line < lines.size() ? lines[line] : "", 40) + crlf;
    return bytes;
}

class serial_printing : public serial_keys<printing_test::print_session> {
  protected:
    void print_all() {
        printing_item('p');
        s().press(harness::key_for('y'));
    }
    void switch_serial_printing() {
        serial_item('p');
        leave_menus();
    }
    std::int32_t next_value() { return serial_state().serial_definition.next_value; }
};

TEST_F(serial_printing, each_label_takes_the_next_number_and_the_slot_keeps_the_one_after) {
    start_loaded({make_label({"A", "a"}), make_label({"B", "b"}), make_label({"C", "c"})});
    define_and_save("No. !#", "100", "5", "2", 3, "Tickets");
    switch_serial_printing();
    print_all();
    EXPECT_EQ(printed(), printed_label({"A", "No. 100"}) + printed_label({"B", "No. 105"}) +
                             printed_label({"C", "No. 110"}) + end_of_job);
    EXPECT_EQ(next_value(), 115);
    EXPECT_EQ(slot_record(3), typed_definition("No. !#", 115, 5, 2));
    EXPECT_EQ(s().read_file("serial.dat").size(), 1550u);
    EXPECT_EQ(s().read_file("sername.qbp").size(), 930u);
    // The label file is not changed by the mask.
    EXPECT_EQ(s().read_file("labdb0.ldb"),
              printing_test::label_file(
                  {make_label({"A", "a"}), make_label({"B", "b"}), make_label({"C", "c"})}));

    // The next run goes on from the slot.
    start({{"serial.dat", s().read_file("serial.dat")},
           {"sername.qbp", s().read_file("sername.qbp")}});
    serial_item('l');
    choose_slot(3);
    EXPECT_EQ(next_value(), 115);
}

TEST_F(serial_printing, every_copy_takes_a_number) {
    start_loaded({make_label({"A", "a"}, "02")});
    define_and_save("No. !#", "100", "5", "2", 0, "Tickets");
    switch_serial_printing();
    print_all();
    EXPECT_EQ(printed(),
              printed_label({"A", "No. 100"}) + printed_label({"A", "No. 105"}) + end_of_job);
    EXPECT_EQ(next_value(), 110);
}

// With a label depth of 8 the form keeps line 7, which no label line is: nothing is replaced
// and no number is taken.
TEST_F(serial_printing, mask_line_beyond_the_six_lines_replaces_nothing) {
    start_loaded(
        {make_label({"A", "a"})},
        printing_test::settings_file([](core::printer_settings& p) { p.label_depth = 8; }));
    define_and_save("No. !#", "100", "5", "7", 0, "Tickets");
    EXPECT_EQ(serial_state().serial_definition.mask_line, 7);
    switch_serial_printing();
    print_all();
    EXPECT_EQ(printed(), printed_label({"A", "a"}) + repeat(crlf, 2) + end_of_job);
    EXPECT_EQ(next_value(), 100);
}

TEST_F(serial_printing, marker_in_a_label_takes_a_number_with_serial_printing_off) {
    start_loaded({make_label({"A", "a", "Ticket !#"})});
    define_and_save("No. !#", "100", "5", "2", 3, "Tickets");
    print_all();
    EXPECT_EQ(printed(), printed_label({"A", "a", "Ticket 100"}) + end_of_job);
    EXPECT_EQ(slot_record(3), typed_definition("No. !#", 105, 5, 2));
}

// Esc at the slot list keeps the edited definition in memory; its numbers then go to the
// slot the earlier definition came from.
TEST_F(serial_printing, edited_definition_left_unsaved_writes_its_numbers_to_the_earlier_slot) {
    start_loaded({make_label({"A", "a"})});
    define_and_save("No. !#", "100", "5", "2", 3, "Tickets");
    serial_item('d');
    fill_definition("Seat !#", "7", "2", "1");
    s().press(keys::escape);
    leave_menus();
    switch_serial_printing();
    print_all();
    EXPECT_EQ(printed(), printed_label({"Seat 7", "a"}) + end_of_job);
    EXPECT_EQ(slot_record(3), typed_definition("Seat !#", 9, 2, 1));
}

// A slot that cannot be written back is reported once per job; the job prints every number.
TEST_F(serial_printing, write_back_that_fails_is_reported_once_and_the_job_goes_on) {
    start_loaded({make_label({"A", "a"}), make_label({"B", "b"}), make_label({"C", "c"})});
    define_and_save("No. !#", "100", "5", "2", 3, "Tickets");
    switch_serial_printing();
    std::filesystem::remove(s().dir() / "serial.dat");
    std::filesystem::create_directory(s().dir() / "serial.dat");
    print_all();
    expect_refusal("DISK ERROR! Serial number not saved.");
    EXPECT_FALSE(error_shown());
    EXPECT_EQ(printed(), printed_label({"A", "No. 100"}) + printed_label({"B", "No. 105"}) +
                             printed_label({"C", "No. 110"}) + end_of_job);
    EXPECT_EQ(next_value(), 115);
}

}  // namespace
}  // namespace serial_test
