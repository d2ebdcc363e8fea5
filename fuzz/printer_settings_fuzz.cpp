// Feeds arbitrary bytes to the printer settings reader as the file "label.prt": the settings
// read, written again, give the file's first 146 bytes (a short file as if it went on in
// NULs), and read back as the same settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/printer_settings.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const core::printer_settings settings = core::decode_printer_settings(file);
    std::string record(file.substr(0, core::printer_settings_size));
    record.resize(core::printer_settings_size, '\0');
    const std::string written = core::encode_printer_settings(settings);
    require(written == record);
    require(core::encode_printer_settings(core::decode_printer_settings(written)) == written);
    return 0;
}
