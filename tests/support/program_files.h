#pragma once
// The program's files as raw bytes, for the tests that lay them down for a built program to
// find (crash and end-to-end tests, which run it outside the harness).
#include <string>

namespace support {

// A free slot of "dirs.qbp".
inline constexpr const char* free_directory_slot = "    UNUSED DIRECTORY SLOT    ";

// A label record of 283 bytes: four empty keys of 10, line 1 and five empty lines of 40, the
// copies "01".
inline std::string label_record_bytes(const std::string& line1) {
    std::string first = line1;
    first.resize(40, '\0');
    return std::string(40, '\0') + first + std::string(5 * 40, '\0') + std::string("01\0", 3);
}

// "dirs.qbp" with slot 0 named `name` and the other 99 free.
inline std::string directory_with(const std::string& name) {
    std::string bytes = name;
    bytes.resize(29, ' ');
    for (int slot = 1; slot < 100; ++slot)
        bytes += free_directory_slot;
    return bytes;
}

// The bytes a printer receives for spooled bytes sent through the standard device: a carriage
// return before every line feed.
inline std::string as_printed(const std::string& spooled) {
    std::string printed;
    for (char ch : spooled) {
        if (ch == '\n') printed += '\r';
        printed += ch;
    }
    return printed;
}

}  // namespace support
