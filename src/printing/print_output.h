#pragma once
// The one way out to the printer: page accounting, then the printer's status test, then the
// printer port (Normal engine) or the spool file (Background and Memory resident engines).
#include <cstdint>
#include <string_view>

#include "core/label_format.h"

namespace printing {

constexpr const char* spool_file = "to_print.qbx";
constexpr char job_not_spooled[] = "DISK ERROR! Print job not spooled.";

// Page accounting (when paging is on) and send_to_printer. The status of send_to_printer.
int print_out(std::string_view bytes, core::byte_form form = core::byte_form::text);
// print_out for each piece, in their sent form.
void print_pieces(const core::printed_pieces& pieces);
// 0 when sent or spooled; otherwise the status bit that refused it (1, 8, 16 or 32), after the
// user has been told. An empty string has nothing to send and is neither tested nor refused.
int send_to_printer(std::string_view bytes, core::byte_form form = core::byte_form::text);

// A print job gathers its spooled bytes and writes them out in blocks, before any idle pass
// that may feed or hand over the spool file, before a message waits for a key, and at its
// end, so that the spool file is not opened once per string. Outside a job every string is
// appended at once. One job at a time: a print command started from a
// key wait inside a running job (a hot key at an error box) does nothing.
class print_job {
  public:
    print_job();
    ~print_job();
    print_job(const print_job&) = delete;
    print_job& operator=(const print_job&) = delete;
    // Writes out what the job has gathered; true when every spooled byte of the job reached the
    // spool file (a failure has been reported once).
    bool finish();
    static bool running();
};

// While a job runs, the strings for a printer port that takes blocks (a plain file, a device
// that is not a parallel port) are gathered after their status tests, and handed to the port
// in blocks, before any message, before an idle pass that may feed an earlier job, and at the
// end of the job, so that the printer has every string before whatever follows it.
void hand_over_to_port();
// Writes the gathered bytes to the spool file.
void write_spooled_bytes();
// Both: every byte the job holds back goes on.
void release_job_bytes();
// A serial number has just been taken: it is written back to its slot at once, before the
// string that holds it, and a failure is told after the strings before it have gone on.
void serial_number_taken();
// One idle pass of a long job: the gathered bytes go out first when the pass may feed the
// spool file or hand it over (an earlier job is still waiting).
void job_idle_step();

}  // namespace printing
