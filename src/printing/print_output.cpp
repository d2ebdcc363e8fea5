#include "printing/print_output.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/data_file.h"
#include "core/page_accounting.h"
#include "core/printer_status.h"
#include "kit/kit.h"
#include "platform/durable_files.h"
#include "platform/services.h"
#include "printing/printing_state.h"
#include "serial/serial_write_back.h"
#include "ui/messages.h"
#include "ui/program_hooks.h"

namespace printing {

namespace {

// A job's spooled bytes, and its bytes for a port that takes blocks, are held in memory up to
// this many.
constexpr std::size_t held_block_size = 64 * 1024;
// The status bits that say a write to a port did not go through.
constexpr std::uint8_t write_failures = platform::printer_io_error | platform::printer_timeout;

spool_buffer& spooled() {
    return printing::state().spooled;
}

platform::printer_ports* ports() {
    return kit::kit_services().printers;
}

// Paging is on while paged_output holds a 'Y' before its NUL.
bool paging(const printing_state& st) {
    for (char ch : st.paged_output) {
        if (ch == '\0') return false;
        if (ch == 'Y') return true;
    }
    return false;
}

void account_for_page(std::string_view bytes) {
    printing_state& st = printing::state();
    const core::page_layout layout{st.form_feed_line, st.header_lines};
    for (std::string_view move : core::paper_moves_before(bytes, layout, st.page_line))
        send_to_printer(move);
}

// The spool file opened for appending; made first when there is none. Unbuffered, so that a
// failed append leaves nothing behind in a buffer once the file has been cut back.
core::file_handle open_spool_file() {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(spool_file, error)) &&
        core::create_file(spool_file))
        spooled().created = true;
    return core::open_unbuffered(spool_file, "ab");
}

// Adds the bytes at the end of the spool file; when not all of them fit, the file is cut back
// to what it held before, so no part of a job is left for the feed to print.
bool append_to_spool_file(std::string_view bytes) {
    core::file_handle file = open_spool_file();
    if (!file) return false;
    const long long size = core::file_size(file.get());
    const bool written = size >= 0 && core::append_at_end(file.get(), spool_file, size, bytes);
    return core::close_after_writing(std::move(file)) && written;
}

// Puts what the job appended to the spool file on disk, the file's new name too.
bool sync_spool_file() {
    if (!spooled().appended) return true;
    return platform::sync_file(spool_file) &&
           (!spooled().created || platform::sync_directory_of(spool_file));
}

void report_not_spooled() {
    if (spooled().failed) return;
    if (spooled().job_open) spooled().failed = true;
    ui::refuse(job_not_spooled);
}

// Adds the bytes at the end of `to` as the printer receives them.
void append_sent(core::byte_block& to, std::string_view bytes, core::byte_form form) {
    if (form == core::byte_form::text) {
        to.append(bytes);
        return;
    }
    char* at = to.extend(bytes.size());
    for (char ch : bytes)
        *at++ = char(core::sent_byte(ch, form));
}

void spool(spool_buffer& spooled, std::string_view bytes, core::byte_form form) {
    append_sent(spooled.bytes, bytes, form);
    if (!spooled.job_open || spooled.bytes.size() >= held_block_size) write_spooled_bytes();
}

// The refusal of a status, remembering the last status that refuses nothing: a job asks the
// same status before every string.
const core::printer_refusal* refusal_of(std::uint8_t status) {
    static std::optional<std::uint8_t> accepted;
    if (status == accepted) return nullptr;
    const core::printer_refusal* refusal = core::printer_status_refusal(status);
    if (!refusal) accepted = status;
    return refusal;
}

void gather(port_strings& gathered, int port, std::string_view bytes, core::byte_form form) {
    if (!gathered.bytes.empty() && gathered.port != port) hand_over_to_port();
    gathered.port = port;
    append_sent(gathered.bytes, bytes, form);
    if (gathered.bytes.size() >= held_block_size) hand_over_to_port();
}

// The first failure of the job's writes to a port that takes blocks is told; later ones are
// the same printer failing again.
void tell_write_failure(port_strings& gathered, std::uint8_t status) {
    const std::uint8_t failed = status & write_failures;
    if (failed == 0 || gathered.failure_told) return;
    gathered.failure_told = true;
    ui::refuse(core::printer_status_refusal(failed)->message);
}

// Holds strings whose status test has passed: in the spool file's block, or the
// port's; a full block goes on.
void hold(printing_state& st, std::string_view bytes, core::byte_form form) {
    core::byte_block& held =
        st.print_engine != engine_normal ? st.spooled.bytes : st.gathered.bytes;
    append_sent(held, bytes, form);
    if (held.size() >= held_block_size) release_job_bytes();
}

// Sends the bytes to the port in one piece: the test that the status after them fails (a port
// that could not take a byte sends none after it), or null when every byte went out.
const core::printer_refusal* send_to_port(std::string_view bytes, core::byte_form form) {
    platform::printer_ports* printers = ports();
    if (!printers) return core::printer_status_refusal(platform::printer_io_error);
    const int port = printing::state().printer_settings.printer_port;
    const std::uint8_t status = form == core::byte_form::text
                                    ? printers->write_bytes(port, bytes)
                                    : printers->write_bytes(port, core::sent_bytes(bytes, form));
    if (!spooled().job_open) printers->flush();
    return core::printer_status_refusal(status);
}

// send_to_printer on the printing state and the printer ports, each looked up once per string.
int send(printing_state& st, platform::printer_ports* printers, std::string_view bytes,
         core::byte_form form) {
    if (bytes.empty()) return 0;
    const int port = st.printer_settings.printer_port;
    const std::uint8_t status = printers ? printers->status(port) : platform::printer_io_error;
    if (const core::printer_refusal* refusal = refusal_of(status)) {
        // The message waits for a key, and the idle passes of that wait may feed the spool file;
        // the strings before this one reach the printer before it.
        release_job_bytes();
        ui::refuse(refusal->message);
        return refusal->bit;
    }
    if (st.print_engine != engine_normal) {
        spool(st.spooled, bytes, form);
        st.status_accepts = printers && st.spooled.job_open && printers->takes_blocks(port);
        return 0;
    }
    if (printers && st.spooled.job_open && printers->takes_blocks(port)) {
        gather(st.gathered, port, bytes, form);
        st.status_accepts = true;
        return 0;
    }
    // A write the port could not take (a full device, a pipe whose reader has gone) is told
    // like a status that refuses the string.
    if (const core::printer_refusal* refusal = send_to_port(bytes, form)) {
        ui::refuse(refusal->message);
        return refusal->bit;
    }
    return 0;
}

}  // namespace

int print_out(std::string_view bytes, core::byte_form form) {
    if (bytes.empty()) return 0;
    printing_state& st = printing::state();
    if (paging(st)) account_for_page(bytes);
    // The status of a port that takes blocks, once it has accepted a label's string, stays what
    // it is until the port writes or the next label: testing it again before every string
    // would find the same.
    if (st.status_accepts) {
        hold(st, bytes, form);
        return 0;
    }
    return send(st, ports(), bytes, form);
}

void print_pieces(const core::printed_pieces& pieces) {
    printing_state& st = printing::state();
    const bool paged = paging(st);
    const std::string_view bytes = pieces.bytes.view();
    std::uint32_t start = 0;
    for (std::uint32_t end : pieces.ends) {
        // Once the status has accepted a piece, the rest are held for the port in one go.
        if (st.status_accepts && !paged) {
            hold(st, bytes.substr(start), core::byte_form::text);
            return;
        }
        print_out(bytes.substr(start, end - start));
        start = end;
    }
}

int send_to_printer(std::string_view bytes, core::byte_form form) {
    return send(printing::state(), ports(), bytes, form);
}

void hand_over_to_port() {
    port_strings& gathered = printing::state().gathered;
    if (gathered.bytes.empty()) return;
    const std::uint8_t status = ports() ? ports()->write_bytes(gathered.port, gathered.bytes.view())
                                        : platform::printer_io_error;
    gathered.bytes.clear();
    gathered.handed_over = true;
    printing::state().status_accepts = false;
    // Each string passed its status test; what the write can add is that the port failed to
    // take them.
    tell_write_failure(gathered, status);
}

void write_spooled_bytes() {
    if (spooled().bytes.empty()) return;
    const bool written = append_to_spool_file(spooled().bytes.view());
    spooled().bytes.clear();
    if (written)
        spooled().appended = true;
    else
        report_not_spooled();
}

void release_job_bytes() {
    hand_over_to_port();
    write_spooled_bytes();
}

void serial_number_taken() {
    // A write-back that fails is told in a message: the strings before it go out first.
    if (serial::number_written_back()) return;
    release_job_bytes();
    serial::tell_number_not_saved();
}

void job_idle_step() {
    printing_state& st = printing::state();
    // The pass may feed an earlier job to the standard device, which may be the port's file.
    if (st.spool_ready > 0) release_job_bytes();
    // The status is tested again before the next label: a printer may change it meanwhile.
    st.status_accepts = false;
    ui::idle_step();
}

print_job::print_job() {
    serial::begin_serial_job();
    spooled() = {};
    printing::state().gathered = {};
    printing::state().status_accepts = false;
    spooled().job_open = true;
}

bool print_job::running() {
    return spooled().job_open;
}

print_job::~print_job() {
    if (spooled().job_open) finish();
}

bool print_job::finish() {
    release_job_bytes();
    printing::state().status_accepts = false;
    if (!spooled().failed && !sync_spool_file()) report_not_spooled();
    serial::end_serial_job();
    if (platform::printer_ports* printers = ports()) {
        // The port writes what it still holds back now: a failure there (a full disk) is told
        // like any failed write of the job's bytes.
        port_strings& gathered = printing::state().gathered;
        const std::uint8_t after =
            printers->flush_status(printing::state().printer_settings.printer_port);
        if (gathered.handed_over) tell_write_failure(gathered, after);
    }
    printing::state().gathered = {};
    const bool complete = !spooled().failed;
    spooled() = {};
    return complete;
}

}  // namespace printing
