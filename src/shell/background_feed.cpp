#include "shell/background_feed.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/data_file.h"
#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/kit.h"
#include "shell/feed_record.h"
#include "shell/program_state.h"
#include "ui/messages.h"

namespace shell {

namespace {

constexpr const char* cannot_open_message = "Unable to open backround print file.";
constexpr std::int64_t feed_record_interval_ms = 1000;

enum class chunk_read { bytes, none, cannot_open };

// Reads the next part of the spool file into the feed buffer: the next 100-byte chunk, or
// the rest of a chunk that was short when it was read last.
chunk_read read_next_chunk() {
    program_state& st = state();
    core::file_handle file = core::open_existing_file(spool_file, "rb");
    if (!file) return chunk_read::cannot_open;
    const std::size_t wanted = std::size_t(printing::feed_chunk_size - st.feed.feed_chunk_taken);
    std::size_t got = 0;
    if (std::fseek(file.get(), long(feed_read_offset()), SEEK_SET) == 0)
        got = std::fread(st.feed.feed_buffer.data(), 1, wanted, file.get());
    // A file that cannot be read is reported like one that cannot be opened: it is kept, never
    // taken for a finished job and deleted.
    if (std::ferror(file.get())) return chunk_read::cannot_open;
    st.feed.feed_count = std::int16_t(got);
    st.feed.feed_position = 0;
    if (got == 0) return chunk_read::none;
    if (st.feed.feed_chunk_taken + got == std::size_t(printing::feed_chunk_size)) {
        ++st.feed.feed_chunk;
        st.feed.feed_chunk_taken = 0;
    } else {
        st.feed.feed_chunk_taken = std::int16_t(st.feed.feed_chunk_taken + got);
    }
    return chunk_read::bytes;
}

// After the bytes of a short chunk have been sent: bytes a new job appended since that read
// are still to come.
bool spool_file_grew() {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(spool_file, error);
    return !error && size > std::uintmax_t(feed_read_offset());
}

// The spool offset of the byte at the feed position (a chunk is in hand).
long long offset_of_next_byte() {
    const printing::feed_state& feed = state().feed;
    return feed_read_offset() - (feed.feed_count - feed.feed_position);
}

// Offers the byte at the feed position to the standard printer device as printer_putc sends
// it, with a carriage return before a line feed, without waiting for a device that cannot
// take it now: true when every byte of it was taken. A byte not taken stays the next to send.
bool offer_next_byte() {
    printing::feed_state& feed = state().feed;
    platform::printer_ports& printers = *kit::kit_services().printers;
    const std::uint8_t byte = feed.feed_buffer[std::size_t(feed.feed_position)];
    const long long offset = offset_of_next_byte();
    // When a line feed is offered again after its carriage return was taken, the carriage
    // return is not.
    if (byte == '\n' && feed.return_taken_for != offset) {
        if (!printers.offer_standard('\r')) return false;
        feed.return_taken_for = offset;
    }
    if (!printers.offer_standard(byte)) return false;
    feed.return_taken_for = -1;
    return true;
}

// The standard printer device held open for the feed is let go: a program reading a pipe
// there sees the end of the stream.
void end_standard_output() {
    if (platform::printer_ports* printers = kit::kit_services().printers) printers->end_standard();
}

// Every byte has been sent: the record says so before the spool file goes, so that a crash
// in between prints nothing again; then the record goes too.
void finish_job() {
    program_state& st = state();
    st.printing.spool_ready = 0;
    end_standard_output();
    record_feed_position(feed_sent_offset());
    reset_feed();
    std::error_code error;
    std::filesystem::remove(spool_file, error);
    if (!error) forget_feed_record();
}

// At least once a second while bytes go out, the record learns how far the feed has come.
void keep_record_current() {
    printing::feed_state& feed = state().feed;
    const std::int64_t now = kit::kit_services().time->monotonic_ms();
    if (feed.recorded_at_ms < 0) feed.recorded_at_ms = now;
    if (now - feed.recorded_at_ms < feed_record_interval_ms) return;
    record_feed_position(feed_sent_offset());
    feed.recorded_at_ms = now;
}

// The feed is reset before the message, so that the key wait of the message sleeps between
// its passes; the idle hook is off meanwhile, so that nothing tries the feed again.
void report_cannot_open() {
    state().printing.spool_ready = 0;
    end_standard_output();
    reset_feed();
    const kit::action hook = kit::idle_hook();
    kit::set_idle_hook({});
    ui::refuse(cannot_open_message);
    kit::set_idle_hook(hook);
}

}  // namespace

long long feed_read_offset() {
    const program_state& st = state();
    return static_cast<long long>(st.feed.feed_chunk) * printing::feed_chunk_size +
           st.feed.feed_chunk_taken;
}

void reset_feed() {
    program_state& st = state();
    st.feed.feed_chunk = 0;
    st.feed.feed_chunk_taken = 0;
    st.feed.feed_count = 0;
    st.feed.feed_position = 0;
    st.feed.recorded_at_ms = -1;
    st.feed.return_taken_for = -1;
}

long long feed_sent_offset() {
    const printing::feed_state& feed = state().feed;
    // With the feed position at 0 no chunk is in hand: every byte read has been sent.
    const long long in_hand = feed.feed_position > 0 ? feed.feed_count - feed.feed_position : 0;
    return feed_read_offset() - in_hand;
}

void resume_feed() {
    const std::optional<long long> sent = recorded_feed_position();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(spool_file, error);
    if (error || !sent || *sent < 0 || std::uintmax_t(*sent) > size) {
        // No spool file, or a record that does not fit it: the spool is fed from its start.
        if (error) forget_feed_record();
        return;
    }
    reset_feed();
    printing::feed_state& feed = state().feed;
    feed.feed_chunk = std::int32_t(*sent / printing::feed_chunk_size);
    feed.feed_chunk_taken = std::int16_t(*sent % printing::feed_chunk_size);
}

void save_feed_position() {
    std::error_code error;
    if (std::filesystem::exists(spool_file, error) && feed_sent_offset() > 0)
        record_feed_position(feed_sent_offset());
}

bool feed_printer() {
    program_state& st = state();
    const printing::feed_state before = st.feed;
    if (st.feed.feed_position == 0) {
        switch (read_next_chunk()) {
            case chunk_read::cannot_open:
                report_cannot_open();
                return false;
            case chunk_read::none:
                finish_job();
                return true;
            case chunk_read::bytes:
                break;
        }
    }
    if (!offer_next_byte()) {
        // Nothing of the byte counts as sent. A chunk read for its first byte is read again
        // on the next try, so that the feed is where it was: no chunk in hand.
        if (st.feed.feed_position == 0) {
            const std::int64_t return_taken_for = st.feed.return_taken_for;
            st.feed = before;
            st.feed.return_taken_for = return_taken_for;
        }
        return true;
    }
    ++st.feed.feed_position;
    keep_record_current();
    if (st.feed.feed_position >= st.feed.feed_count) {
        st.feed.feed_position = 0;
        const bool short_chunk = st.feed.feed_chunk_taken > 0;
        if (short_chunk && !spool_file_grew()) finish_job();
    }
    return true;
}

}  // namespace shell
