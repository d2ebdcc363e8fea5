// Feeds arbitrary bytes to the macro readers as the files "macronam.qbp" and "macros.dat"
// (split where the first two bytes say): every name read ends inside its buffer, a name whose
// record is in the file is that record's text up to its NUL, and the macros written again are
// files of their full size that read back as the same names and keys, and are written the same
// again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/macro_files.h"
#include "core/name_record.h"
#include "fuzz_check.h"
#include "scratch_directory.h"

namespace {

using core::macro_file_slots;
using core::macro_name_record_size;

struct macro_files {
    std::string names;
    std::string keys;
    bool operator==(const macro_files&) const = default;
};

// The names as text (what follows a name's NUL in its buffer means nothing) and the keys.
struct macro_tables {
    std::vector<std::string> names;
    std::vector<core::macro_key_list> keys;
    bool operator==(const macro_tables&) const = default;
};

macro_tables load(const macro_files& files) {
    fuzz_scratch::write_file(core::macro_names_file, files.names);
    fuzz_scratch::write_file(core::macro_keys_file, files.keys);
    macro_tables tables{{}, core::read_macro_key_lists()};
    for (const core::name_buffer& name : core::read_macro_names()) {
        require(name.back() == '\0');
        tables.names.emplace_back(name.data());
    }
    return tables;
}

// The tables as the program holds them: each name in its buffer.
macro_files save(const macro_tables& tables) {
    std::vector<core::name_buffer> names(tables.names.size());
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        core::store_name_record(names[slot], tables.names[slot].data(), tables.names[slot].size());
    require(core::write_macro_names(names).ok() && core::write_macro_key_lists(tables.keys).ok());
    return {fuzz_scratch::read_file(core::macro_names_file),
            fuzz_scratch::read_file(core::macro_keys_file)};
}

void check_names(const macro_tables& tables, std::string_view names_file) {
    require(tables.names.size() == std::size_t(macro_file_slots));
    for (std::size_t slot = 0; slot < tables.names.size(); ++slot) {
        const std::string& name = tables.names[slot];
        const std::size_t at = slot * macro_name_record_size;
        if (slot >= std::size_t(core::offered_macro_slots) ||
            names_file.size() < at + macro_name_record_size)
            continue;
        const std::string_view record = names_file.substr(at, macro_name_record_size);
        require(name == record.substr(0, record.find('\0')));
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
    const macro_files files{std::string(input->first), std::string(input->second)};

    const macro_tables read = load(files);
    check_names(read, files.names);
    const macro_files written = save(read);
    require(written.names.size() == macro_file_slots * macro_name_record_size);
    require(written.keys.size() == macro_file_slots * core::macro_key_list_size);
    const macro_tables again = load(written);
    require(again == read);
    require(save(again) == written);
    return 0;
}
