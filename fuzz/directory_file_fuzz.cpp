// Feeds arbitrary bytes to the directory reader as the file "dirs.qbp": every slot read is a
// name of 29 characters with no NUL or line break in it, a file without line breaks gives its
// names as they stand, and the directory written again is 100 names that read back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/directory_file.h"
#include "core/name_record.h"
#include "fuzz_check.h"
#include "scratch_directory.h"

namespace {

using core::database_name_length;
using core::directory_slot_count;

// The name a slot holds when the file gives it `text` (blanks for NULs and past its end).
std::string expected_name(std::string_view bytes, std::size_t slot) {
    const std::size_t at = slot * database_name_length;
    if (at >= bytes.size()) return core::free_slot_text;
    std::string name(bytes.substr(at, database_name_length));
    std::replace(name.begin(), name.end(), '\0', ' ');
    name.resize(database_name_length, ' ');
    return name;
}

void check_entries(const core::directory_names& directory, std::string_view file) {
    require(directory.size() == std::size_t(directory_slot_count) + 1);
    const std::string_view read_part = file.substr(0, directory_slot_count * database_name_length);
    const bool without_breaks = read_part.find_first_of("\r\n") == std::string_view::npos;
    for (std::size_t slot = 0; slot < std::size_t(directory_slot_count); ++slot) {
        const std::string_view name(directory[slot].data(), database_name_length);
        require(directory[slot][database_name_length] == '\0');
        require(name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos);
        if (without_breaks) require(name == expected_name(file, slot));
    }
    const core::name_buffer& end_marker = directory[std::size_t(directory_slot_count)];
    require(std::all_of(end_marker.begin(), end_marker.end(), [](char ch) { return ch == '\0'; }));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::enter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    fuzz_scratch::write_file(core::directory_file_name, file);
    const core::directory_names read = core::read_directory();
    check_entries(read, file);

    require(core::write_directory(read).ok());
    const std::string written = fuzz_scratch::read_file(core::directory_file_name);
    require(written.size() == directory_slot_count * database_name_length);
    require(core::read_directory() == read);
    return 0;
}
