// A print job on a full disk: what does not fit in the spool file or in "serial.dat" is cut
// away again, so the files hold what they held before, and the user is told once.
#include <filesystem>
#include <string>

#include "platform/posix_printer_ports.h"
#include "print_session.h"
#include "support/file_size_limit.h"
#include "support/temp_directory.h"

namespace {

using namespace printing_test;

constexpr kit::key_code print_current_key = keys::function_key(8);
// The slot a short "serial.dat" of 30 records gets next: its record starts at the file's end.
constexpr int slot_past_the_end = 30;

class print_full_disk : public print_session {
  protected:
    void choose_background_engine() {
        s().press({keys::escape, keys::escape, keys::escape, key_for('p'), key_for('e'),
                   key_for('b'), keys::escape, keys::escape, keys::escape});
    }
};

TEST_F(print_full_disk, a_job_that_does_not_fit_in_the_spool_file_leaves_none_of_it_there) {
    const std::string earlier_job = repeat("Aborted earlier" + std::string(crlf), 100);
    start({{"dirs.qbp", one_database_directory()},
           {"labdb0.ldb", label_file({make_label({"One"}), make_label({"Two"})})},
           {"to_print.qbx", earlier_job}});
    s().press({keys::ctrl_l, keys::enter});
    choose_background_engine();
    {
        const support::file_size_limit full(earlier_job.size() +
                                            100);  // room for 100 of the job's bytes
        printing_item('p');
        s().press(key_for('y'));
    }
    expect_refusal("DISK ERROR! Print job not spooled.");
    EXPECT_FALSE(error_shown()) << s().dump();
    EXPECT_EQ(spooled(), earlier_job);
    EXPECT_EQ(state().printing.spool_ready, 0);
}

TEST_F(print_full_disk, a_number_written_back_past_the_end_of_a_full_serial_file_is_cut_away) {
    const std::string definitions(slot_past_the_end * 50, '\0');
    start({{"dirs.qbp", one_database_directory()},
           {"labdb0.ldb", label_file({make_label({"No. !#"})})},
           {"serial.dat", definitions}});
    s().press({keys::ctrl_l, keys::enter});
    serial::serial_state& serial = state().serial;
    serial.serial_definition.next_value = 41;
    serial.serial_definition.increment = 2;
    serial.serial_slot = slot_past_the_end;
    serial.serial_defined = true;
    {
        const support::file_size_limit full(definitions.size() +
                                            20);  // room for 20 of the record's 50
        s().press(print_current_key);
    }
    expect_refusal("DISK ERROR! Serial number not saved.");
    EXPECT_FALSE(error_shown()) << s().dump();
    EXPECT_EQ(s().read_file("serial.dat"), definitions);
    EXPECT_EQ(printed(),
              padded("No. 41", 40) + crlf + repeat(blanks(40) + crlf, 5) + repeat(crlf, 6));
    EXPECT_EQ(serial.serial_definition.next_value, 43);
}

// A plain file as the printer takes a job's bytes in blocks, the last one as the job ends. When
// the disk is full by then, the user is told as for any failed write, not left to think the
// labels printed.
TEST(printing_to_a_full_disk, the_last_block_of_a_job_that_does_not_fit_is_told_as_an_io_error) {
    support::temp_directory dir;
    const std::string printer = (dir.path() / "lpt1.prn").string();
    platform::posix_printer_ports ports({printer, printer, printer});
    harness::session run(
        shell::program_main,
        {.files = {{"dirs.qbp", one_database_directory()},
                   {"labdb0.ldb", label_file({make_label({"One"}), make_label({"Two"})})}},
         .printers = &ports});
    run.press({keys::ctrl_l, keys::enter});
    const std::uintmax_t reset = std::filesystem::file_size(printer);
    {
        const support::file_size_limit full(reset + 100);  // room for 100 of the job's bytes
        run.press({keys::escape, keys::escape, key_for('p'), key_for('p'), key_for('y')});
        harness::expect_refusal(run, "I/O error. (Turn printer on?)");
    }
    EXPECT_FALSE(run.shows("[ Error ]")) << run.dump();
}

}  // namespace
