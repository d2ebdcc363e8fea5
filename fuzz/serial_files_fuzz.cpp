// Feeds arbitrary bytes to the serial-number readers as the files "sername.qbp" and
// "serial.dat" (split where the first two bytes say): every name read ends inside its buffer
// and is its record's text when the record is in the file, a definition is read exactly when
// its whole record is there and gives that record's bytes when written, and a definition
// written over a slot reads back as itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "scratch_directory.h"
#include "serial/serial_files.h"
#include "serial/serial_state.h"

namespace {

using serial::serial_definition_record_size;
using serial::serial_file_slots;
using serial::serial_name_record_size;

void check_names(std::string_view names_file) {
    fuzz_scratch::write_file(serial::serial_names_file, names_file);
    serial::load_serial_names();
    const auto& names = serial::state().serial_names;
    require(names.size() == std::size_t(serial_file_slots));
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        require(names[slot].back() == '\0');
        const std::size_t at = slot * serial_name_record_size;
        const std::string_view name(names[slot].data());
        if (names_file.size() < at + serial_name_record_size) {
            require(name == serial::free_serial_name);
            continue;
        }
        const std::string_view record = names_file.substr(at, serial_name_record_size);
        require(name == record.substr(0, record.find('\0')));
    }
}

bool same_definition(const serial::serial_definition& a, const serial::serial_definition& b) {
    return serial::encode_definition(a) == serial::encode_definition(b);
}

void check_definitions(std::string_view definitions_file) {
    fuzz_scratch::write_file(serial::serial_definitions_file, definitions_file);
    std::optional<serial::serial_definition> last;
    int last_slot = 0;
    for (int slot = 0; slot < serial_file_slots; ++slot) {
        const std::size_t at = std::size_t(slot) * serial_definition_record_size;
        const std::optional<serial::serial_definition> read = serial::read_serial_definition(slot);
        require(read.has_value() ==
                (definitions_file.size() >= at + serial_definition_record_size));
        if (!read) continue;
        require(serial::encode_definition(*read) ==
                definitions_file.substr(at, serial_definition_record_size));
        last = read;
        last_slot = slot;
    }
    if (!last) return;
    // The last whole record written over the first slot, and read back from there.
    require(serial::write_serial_definition(0, *last));
    const std::optional<serial::serial_definition> again = serial::read_serial_definition(0);
    require(again && same_definition(*again, *last));
    if (last_slot > 0) {
        const std::optional<serial::serial_definition> kept =
            serial::read_serial_definition(last_slot);
        require(kept && same_definition(*kept, *last));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::enter();
    // Start-up sizes the names before it reads the file.
    serial::state().serial_names.resize(serial_file_slots);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = std::min(bytes.size(), std::size_t(data[0] | data[1] << 8));
    check_names(bytes.substr(0, split));
    check_definitions(bytes.substr(split));
    return 0;
}
