#include "printing/print_output.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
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

bool paging() {
    return std::strchr(printing::state().paged_output, 'Y') != nullptr;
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

void spool(std::string_view bytes, core::byte_form form) {
    for (char ch : bytes)
        spooled().bytes.push_back(char(core::sent_byte(ch, form)));
    if (!spooled().job_open || spooled().bytes.size() >= spool_block_size) write_spooled_bytes();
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

}  // namespace

int print_out(std::string_view bytes, core::byte_form form) {
    if (bytes.empty()) return 0;
    if (paging()) account_for_page(bytes);
    return send_to_printer(bytes, form);
}

int send_to_printer(std::string_view bytes, core::byte_form form) {
    if (bytes.empty()) return 0;
    const printing_state& st = printing::state();
    platform::printer_ports* printers = ports();
    const std::uint8_t status =
        printers ? printers->status(st.printer_settings.printer_port) : platform::printer_io_error;
    if (const core::printer_refusal* refusal = core::printer_status_refusal(status)) {
        // The message waits for a key, and the idle passes of that wait may feed the spool file.
        write_spooled_bytes();
        ui::refuse(refusal->message);
        return refusal->bit;
    }
    if (st.print_engine != engine_normal) {
        spool(bytes, form);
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
    write_spooled_bytes();
    if (!spooled().failed && !sync_spool_file()) report_not_spooled();
    serial::end_serial_job();
    if (platform::printer_ports* printers = ports()) printers->flush();
    const bool complete = !spooled().failed;
    spooled() = {};
    return complete;
}

}  // namespace printing
