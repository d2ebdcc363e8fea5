// Feeds arbitrary bytes to the serial-number readers as the files "sername.qbp" and
// "serial.dat" (split where the first two bytes say): every name read ends inside its buffer
// and is its record's text when the record is in the file, a definition is read (and decoded
// from the bytes from its record on) exactly when its whole record is there and gives that
// record's bytes when written, and a definition written over a slot reads back as itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/serial_files.h"
#include "fuzz_check.h"
#include "scratch_directory.h"

namespace {

using core::serial_definition_record_size;
using core::serial_file_slots;
using core::serial_name_record_size;

// Start-up sizes the names before it reads the file.
std::vector<core::slot_name> names(serial_file_slots);

void check_names(std::string_view names_file) {
    fuzz_scratch::write_file(core::serial_names_file, names_file);
    core::load_serial_names(names);
    require(names.size() == std::size_t(serial_file_slots));
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        require(names[slot].back() == '\0');
        const std::size_t at = slot * serial_name_record_size;
        const std::string_view name(names[slot].data());
        if (names_file.size() < at + serial_name_record_size) {
            require(name == core::free_serial_name);
            continue;
        }
        const std::string_view record = names_file.substr(at, serial_name_record_size);
        require(name == record.substr(0, record.find('\0')));
    }
}

bool same_definition(const core::serial_definition& a, const core::serial_definition& b) {
    return core::encode_definition(a) == core::encode_definition(b);
}

// Decoding takes the first record of the bytes, and refuses bytes short of one.
void check_decoding(std::string_view bytes) {
    const core::result<core::serial_definition> decoded = core::decode_definition(bytes);
    require(decoded.has_value() == (bytes.size() >= serial_definition_record_size));
    if (decoded)
        require(core::encode_definition(*decoded) ==
                bytes.substr(0, serial_definition_record_size));
    else
        require(decoded.error().kind == core::error_kind::bad_data);
}

void check_definitions(std::string_view definitions_file) {
    fuzz_scratch::write_file(core::serial_definitions_file, definitions_file);
    std::optional<core::serial_definition> last;
    int last_slot = 0;
    for (int slot = 0; slot < serial_file_slots; ++slot) {
        const std::size_t at = std::size_t(slot) * serial_definition_record_size;
        check_decoding(definitions_file.substr(std::min(at, definitions_file.size())));
        const core::result<core::serial_definition> read = core::read_serial_definition(slot);
        require(read.has_value() ==
                (definitions_file.size() >= at + serial_definition_record_size));
        if (!read) continue;
        require(core::encode_definition(*read) ==
                definitions_file.substr(at, serial_definition_record_size));
        last = *read;
        last_slot = slot;
    }
    if (!last) return;
    // The last whole record written over the first slot, and read back from there.
    require(core::serial_definitions_writer{}.write(0, *last).ok());
    const core::result<core::serial_definition> again = core::read_serial_definition(0);
    require(again && same_definition(*again, *last));
    if (last_slot > 0) {
        const core::result<core::serial_definition> kept = core::read_serial_definition(last_slot);
        require(kept && same_definition(*kept, *last));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::enter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<two_files> input = split_in_two(data, size);
    if (!input) return 0;
    check_names(input->first);
    check_definitions(input->second);
    return 0;
}
