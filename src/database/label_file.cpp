#include "database/label_file.h"

#include <cstdio>
#include <limits>

#include "database/database_state.h"
#include "database/label_record_layout.h"
#include "files/data_file.h"

namespace database {

namespace {

long long record_offset(std::int32_t n) {
    return static_cast<long long>(n - 1) * static_cast<long long>(label_record_size);
}

}  // namespace

std::string label_file_name_for(int slot) {
    return "labdb" + std::to_string(slot) + ".ldb";
}

void make_label_file_name(int slot) {
    database::state().label_file_name = label_file_name_for(slot);
}

int read_label(std::int32_t n) {
    if (n < 1) return 0;
    files::file_handle file = files::open_existing_file(database::state().label_file_name, "rb");
    if (!file || std::fseek(file.get(), record_offset(n), SEEK_SET) != 0) return 0;
    label_bytes bytes{};
    if (std::fread(bytes.data(), bytes.size(), 1, file.get()) != 1) return 0;
    decode_label(bytes, database::state().current_record);
    return 1;
}

int write_label(std::int32_t n) {
    return write_label_to(database::state().label_file_name, n, database::state().current_record);
}

int write_label_to(const std::string& file_name, std::int32_t n, const label_record& label) {
    if (n < 1) return 0;
    files::file_handle file = files::open_existing_file(file_name, "r+b");
    if (!file) return 0;
    const long long size = files::file_size(file.get());
    if (size < 0 || record_offset(n) > size) return 0;
    if (std::fseek(file.get(), record_offset(n), SEEK_SET) != 0) return 0;
    label_bytes bytes{};
    encode_label(label, bytes);
    const bool written = std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1;
    return files::close_after_writing(std::move(file)) && written ? 1 : 0;
}

void count_labels() {
    files::file_handle file = files::open_existing_file(database::state().label_file_name, "rb");
    if (!file) return;
    const long long size = files::file_size(file.get());
    if (size < 0) return;
    const long long count = size / static_cast<long long>(label_record_size);
    constexpr long long most = std::numeric_limits<std::int32_t>::max();
    database::state().label_count = static_cast<std::int32_t>(count < most ? count : most);
}

bool open_label_file() {
    const std::string& name = database::state().label_file_name;
    if (files::exists_but_not_regular(name)) return false;
    files::file_handle file(std::fopen(name.c_str(), "ab+"));
    if (!file) return false;
    count_labels();
    return true;
}

}  // namespace database
