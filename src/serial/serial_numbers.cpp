#include "serial/serial_numbers.h"

#include <cstdint>
#include <cstring>

#include "serial/serial_files.h"
#include "serial/serial_state.h"
#include "ui/messages.h"

namespace serial {

namespace {

constexpr int first_mask_line = 1;
constexpr int last_mask_line = core::line_count;

// The sum as 32-bit two's complement, which is what the stored number holds.
std::int32_t advanced(std::int32_t value, std::int32_t increment) {
    return std::int32_t(std::uint32_t(value) + std::uint32_t(increment));
}

void report_write_back_failure() {
    serial_state& st = serial::state();
    if (st.write_back_failure_reported) return;
    st.write_back_failure_reported = true;
    ui::refuse(number_not_saved);
}

// Each number goes back to its slot at once; the job puts them on disk once at its end.
void write_back() {
    serial_state& st = serial::state();
    if (!st.serial_defined) return;
    st.written_back = true;
    if (!write_serial_definition(st.serial_slot, st.serial_definition)) report_write_back_failure();
}

}  // namespace

void apply_serial_mask(core::label_record& label) {
    const serial_definition& definition = serial::state().serial_definition;
    const int line = definition.mask_line;
    if (line < first_mask_line || line > last_mask_line) return;
    char* target = label.lines[line - 1];
    // A mask from another program's file may lack its NUL: a line holds at most 39 bytes.
    const void* end = std::memchr(definition.mask, 0, core::line_width - 1);
    const std::size_t length =
        end ? std::size_t(static_cast<const char*>(end) - definition.mask) : core::line_width - 1;
    std::memset(target, 0, core::line_width);
    std::memcpy(target, definition.mask, length);
}

std::string take_serial_number() {
    serial_definition& definition = serial::state().serial_definition;
    const std::string text = std::to_string(definition.next_value);
    definition.next_value = advanced(definition.next_value, definition.increment);
    write_back();
    return text;
}

bool expand_serial_number(std::string& text) {
    constexpr std::size_t marker_length = sizeof number_marker - 1;
    std::size_t at = text.find(number_marker);
    if (at == std::string::npos) return false;
    const std::string number = take_serial_number();
    for (; at != std::string::npos; at = text.find(number_marker, at + number.size()))
        text.replace(at, marker_length, number);
    return true;
}

void begin_serial_job() {
    serial::state().write_back_failure_reported = false;
    serial::state().written_back = false;
    hold_serial_definitions_open();
}

void end_serial_job() {
    serial_state& st = serial::state();
    // Every write-back holds the whole definition: when the file was replaced during the job,
    // the last one goes again, to the file that now has the name.
    const bool moved = held_serial_definitions_moved();
    release_serial_definitions();
    if (moved && st.written_back) write_back();
    if (st.written_back && !sync_serial_definitions()) report_write_back_failure();
    st.written_back = false;
}

}  // namespace serial
