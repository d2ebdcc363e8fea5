#include "labels_tool/label_store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/data_file.h"
#include "core/directory_file.h"
#include "core/label_file.h"
#include "core/label_record_layout.h"

namespace labels_tool {

namespace {

namespace fs = std::filesystem;

std::string without_padding(const char* entry) {
    std::string name(entry, std::find(entry, entry + core::database_name_length, '\0'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    return name;
}

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool exists(const std::string& name) {
    std::error_code error;
    return fs::exists(fs::symlink_status(name, error));
}

std::string label_bytes_of(const std::vector<core::label_record>& labels) {
    std::string bytes;
    bytes.reserve(labels.size() * core::label_record_size);
    core::label_bytes record{};
    for (const core::label_record& label : labels) {
        core::encode_label(label, record);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
}

std::optional<int> first_free_slot(const core::directory_names& directory) {
    for (int slot = 0; slot < core::directory_slot_count; ++slot) {
        if (core::is_free_slot(directory[slot].data())) return slot;
    }
    return std::nullopt;
}

std::string padded(const std::string& name) {
    std::string entry = name;
    entry.resize(core::database_name_length, ' ');
    return entry;
}

}  // namespace

std::optional<std::string> directory_fault() {
    if (exists(core::directory_file_name) &&
        !core::open_existing_file(core::directory_file_name, "rb"))
        return std::string(core::directory_file_name) + " cannot be read";
    return std::nullopt;
}

namespace {

std::vector<database_entry> databases_in(const core::directory_names& directory) {
    std::vector<database_entry> databases;
    for (int slot = 0; slot < core::directory_slot_count; ++slot) {
        if (core::is_free_slot(directory[slot].data())) continue;
        databases.push_back({slot, without_padding(directory[slot].data())});
    }
    return databases;
}

}  // namespace

std::vector<database_entry> listed_databases() {
    if (!exists(core::directory_file_name)) return {};
    return databases_in(core::read_directory());
}

std::optional<database_entry> find_database(const std::vector<database_entry>& databases,
                                            const std::string& name) {
    for (const database_entry& entry : databases) {
        if (same_name(entry.name, name)) return entry;
    }
    return std::nullopt;
}

label_count count_of(int slot) {
    label_count stored;
    const std::string file_name = core::label_file_name_for(slot);
    std::error_code error;
    const auto size = fs::file_size(file_name, error);
    if (error || core::exists_but_not_regular(file_name)) {
        stored.missing = true;
        return stored;
    }
    stored.labels = static_cast<long long>(size / core::label_record_size);
    stored.stray_bytes = static_cast<long long>(size % core::label_record_size);
    return stored;
}

std::optional<std::string> read_labels(int slot, stored_labels& stored) {
    const std::string file_name = core::label_file_name_for(slot);
    stored = {};
    if (!exists(file_name)) {
        stored.missing = true;
        return std::nullopt;
    }
    const std::optional<std::string> bytes = core::read_file_bytes(file_name);
    if (!bytes) return file_name + " cannot be read";
    const std::size_t count = bytes->size() / core::label_record_size;
    stored.labels.resize(count);
    stored.stray_bytes = static_cast<long long>(bytes->size() % core::label_record_size);
    core::label_bytes record{};
    for (std::size_t n = 0; n < count; ++n) {
        std::copy_n(bytes->data() + n * core::label_record_size, record.size(), record.begin());
        core::decode_label(record, stored.labels[n]);
    }
    return std::nullopt;
}

std::optional<std::string> append_labels(const std::string& name,
                                         const std::vector<core::label_record>& labels,
                                         appended& done) {
    if (name.empty() || name.size() > core::database_name_length)
        return "a database name is 1 to 29 characters";
    if (std::optional<std::string> fault = directory_fault()) return fault;
    core::directory_names directory = core::read_directory();  // made empty when missing
    std::optional<database_entry> entry = find_database(databases_in(directory), name);
    done.created = !entry;
    if (!entry) {
        const std::optional<int> slot = first_free_slot(directory);
        if (!slot) return "all 100 database slots are taken";
        entry = database_entry{*slot, name};
    }
    done.database = *entry;
    const std::string file_name = core::label_file_name_for(entry->slot);
    if (core::exists_but_not_regular(file_name)) return file_name + " is not a plain file";
    std::string bytes;  // the labels the database holds already, read once
    if (!done.created && exists(file_name)) {
        std::optional<std::string> held = core::read_file_bytes(file_name);
        if (!held) return file_name + " cannot be read";
        bytes = std::move(*held);
    }
    if (const std::size_t stray = bytes.size() % core::label_record_size; stray != 0)
        return file_name + " ends in a piece of a label (" + std::to_string(stray) +
               " bytes): load the database in QUILBY once to mend it";
    if (bytes.size() / core::label_record_size + labels.size() > std::size_t(core::most_labels))
        return "the database would hold more than 999,999 labels";
    bytes += label_bytes_of(labels);
    if (!core::replace_file(file_name, bytes)) return file_name + " could not be written";
    if (done.created) {
        auto& slot_entry = directory[std::size_t(entry->slot)];
        std::snprintf(slot_entry.data(), slot_entry.size(), "%s", padded(name).c_str());
        if (!core::write_directory(directory)) {
            core::remove_leftover(file_name);
            return std::string(core::directory_file_name) + " could not be written";
        }
    }
    return std::nullopt;
}

}  // namespace labels_tool
