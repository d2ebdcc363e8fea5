// Feeds arbitrary bytes to the macro readers as the files "macronam.qbp" and "macros.dat"
// (split where the first two bytes say): every name read ends inside its buffer, a name whose
// record is in the file is that record's text up to its NUL, and the macros written again are
// files of their full size that read back as the same names and keys, and are written the same
// again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "macros/macro_files.h"
#include "macros/macro_state.h"
#include "scratch_directory.h"

namespace {

using macros::macro_file_slots;
using macros::macro_name_record_size;

struct macro_files {
    std::string names;
    std::string keys;
    bool operator==(const macro_files&) const = default;
};

// The names as text (what follows a name's NUL in its buffer means nothing) and the keys.
struct macro_tables {
    std::vector<std::string> names;
    std::vector<macros::macro_key_list> keys;
    bool operator==(const macro_tables&) const = default;
};

macro_tables load(const macro_files& files) {
    fuzz_scratch::write_file(macros::macro_names_file, files.names);
    fuzz_scratch::write_file(macros::macro_keys_file, files.keys);
    macros::load_macros();
    macro_tables tables{{}, macros::state().macro_buffers};
    for (const core::name_buffer& name : macros::state().macro_names) {
        require(name.back() == '\0');
        tables.names.emplace_back(name.data());
    }
    return tables;
}

macro_files save() {
    require(macros::write_macro_names() && macros::save_macros());
    return {fuzz_scratch::read_file(macros::macro_names_file),
            fuzz_scratch::read_file(macros::macro_keys_file)};
}

void check_names(const macro_tables& tables, std::string_view names_file) {
    require(tables.names.size() == std::size_t(macro_file_slots));
    for (std::size_t slot = 0; slot < tables.names.size(); ++slot) {
        const std::string& name = tables.names[slot];
        const std::size_t at = slot * macro_name_record_size;
        if (slot >= std::size_t(macros::offered_macro_slots) ||
            names_file.size() < at + macro_name_record_size)
            continue;
        const std::string_view record = names_file.substr(at, macro_name_record_size);
        require(name == record.substr(0, record.find('\0')));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::enter();
    // Start-up sizes the tables before it reads the files.
    macros::state().macro_names.resize(macros::macro_slots);
    macros::state().macro_buffers.resize(macros::macro_slots);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = std::min(bytes.size(), std::size_t(data[0] | data[1] << 8));
    const macro_files files{std::string(bytes.substr(0, split)), std::string(bytes.substr(split))};

    const macro_tables read = load(files);
    check_names(read, files.names);
    const macro_files written = save();
    require(written.names.size() == macro_file_slots * macro_name_record_size);
    require(written.keys.size() == macro_file_slots * macros::macro_key_list_size);
    require(load(written) == read);
    require(save() == written);
    return 0;
}
