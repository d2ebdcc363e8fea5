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

// A job's spooled bytes are held in memory up to this many.
constexpr std::size_t spool_block_size = 64 * 1024;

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
bool append_to_spool_file(const std::string& bytes) {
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
void append_sent(std::string& to, std::string_view bytes, core::byte_form form) {
    const std::size_t start = to.size();
    to.append(bytes);
    if (form == core::byte_form::text) return;
    for (std::size_t i = start; i < to.size(); ++i)
        to[i] = char(core::sent_byte(to[i], form));
}

void spool(spool_buffer& spooled, std::string_view bytes, core::byte_form form) {
    append_sent(spooled.bytes, bytes, form);
    if (!spooled.job_open || spooled.bytes.size() >= spool_block_size) write_spooled_bytes();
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
        hand_over_to_port();
        write_spooled_bytes();
        ui::refuse(refusal->message);
        return refusal->bit;
    }
    if (st.print_engine != engine_normal) {
        spool(st.spooled, bytes, form);
        return 0;
    }
    // The port's status before a string stays what it is while the job's strings are gathered.
    if (printers && st.spooled.job_open && printers->status_steady(port)) {
        gather(st.gathered, port, bytes, form);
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
    return send(st, ports(), bytes, form);
}

int send_to_printer(std::string_view bytes, core::byte_form form) {
    return send(printing::state(), ports(), bytes, form);
}

void hand_over_to_port() {
    port_strings& gathered = printing::state().gathered;
    if (gathered.bytes.empty()) return;
    const std::uint8_t status =
        ports() ? ports()->write_bytes(gathered.port, gathered.bytes) : platform::printer_io_error;
    gathered.bytes.clear();
    if (const core::printer_refusal* refusal = core::printer_status_refusal(status))
        ui::refuse(refusal->message);
}

void write_spooled_bytes() {
    if (spooled().bytes.empty()) return;
    const bool written = append_to_spool_file(spooled().bytes);
    spooled().bytes.clear();
    if (written)
        spooled().appended = true;
    else
        report_not_spooled();
}

void job_idle_step() {
    if (printing::state().spool_ready > 0) write_spooled_bytes();
    ui::idle_step();
}

print_job::print_job() {
    serial::begin_serial_job();
    spooled() = {};
    spooled().job_open = true;
}

bool print_job::running() {
    return spooled().job_open;
}

print_job::~print_job() {
    if (spooled().job_open) finish();
}

bool print_job::finish() {
    hand_over_to_port();
    write_spooled_bytes();
    if (!spooled().failed && !sync_spool_file()) report_not_spooled();
    serial::end_serial_job();
    if (platform::printer_ports* printers = ports()) printers->flush();
    const bool complete = !spooled().failed;
    spooled() = {};
    return complete;
}

}  // namespace printing
