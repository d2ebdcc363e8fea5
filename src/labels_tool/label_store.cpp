/*
 * Maps database names to numbered slots and appends batches of labels to the label file of a slot.
 * Names come from the directory file, blanks trimmed, and the slot a name stands in gives its
 * label file. An append runs begin(), start_writing(), add() for each label and finish(), which
 * share the directory read in begin() and the writer. finish() writes that directory back whole,
 * so the caller must keep other writers out from begin() on, as the import does with its directory
 * lock.
 */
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

// The search for the NUL stops at the name length, so an entry that fills its whole width without
// a terminator is still read within bounds.
std::string without_padding(const char* entry) {
    std::string name(entry, std::find(entry, entry + core::database_name_length, '\0'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    return name;
}

bool same_name(const std::string& a, const std::string& b) {
    // std::toupper is undefined for negative values, and code page 437 letters above 127 are
    // negative where char is signed, hence the casts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool exists(const std::string& name) {
    // symlink_status does not follow links, so a link whose target is gone still counts as there
    // and goes on to the open test of directory_fault() instead of passing for a missing file.
    std::error_code error;
    return fs::exists(fs::symlink_status(name, error));
}

std::optional<int> first_free_slot(const core::directory_names& directory) {
    for (int slot = 0; slot < core::directory_slot_count; ++slot) {
        if (core::is_free_slot(directory[slot].data())) return slot;
    }
    return std::nullopt;
}

core::directory_names free_directory() {
    core::directory_names directory(core::directory_slot_count + 1);
    for (int slot = 0; slot < core::directory_slot_count; ++slot) {
        auto& entry = directory[std::size_t(slot)];
        std::snprintf(entry.data(), entry.size(), "%s", core::free_slot_text);
    }
    return directory;
}

std::string padded(const std::string& name) {
    // A name of 7 characters gets 22 blanks to reach 29, which without_padding() takes off again.
    // A longer name would be cut here; begin() refuses those.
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
    // Entries come in slot order, so if two slots hold the same name the lower slot wins.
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
    // On an error file_size returns the largest value of its type, so the error must be tested
    // before the division. A file of three and a half records gives 3 labels, with the bytes of
    // the half as stray_bytes.
    if (error || core::exists_but_not_regular(file_name)) {
        stored.missing = true;
        return stored;
    }
    stored.labels = static_cast<long long>(size / core::label_record_size);
    stored.stray_bytes = static_cast<long long>(size % core::label_record_size);
    return stored;
}

std::optional<std::string> database_appending::begin(const std::string& name) {
    if (name.empty() || name.size() > core::database_name_length)
        return "a database name is 1 to 29 characters";
    if (std::optional<std::string> fault = directory_fault()) return fault;
    // A missing directory file is read as all slots free, and written only with the new
    // database's name, so that a refused import leaves the directory as it found it.
    directory_ = exists(core::directory_file_name) ? core::read_directory() : free_directory();
    std::optional<database_entry> entry = find_database(databases_in(directory_), name);
    done_.created = !entry;
    if (!entry) {
        const std::optional<int> slot = first_free_slot(directory_);
        if (!slot) return "all 100 database slots are taken";
        entry = database_entry{*slot, name};
    }
    done_.database = *entry;
    file_name_ = core::label_file_name_for(entry->slot);
    if (core::exists_but_not_regular(file_name_)) return file_name_ + " is not a plain file";
    // A free slot's label file holds no database's labels: a new database starts it anew.
    anew_ = done_.created || !exists(file_name_);
    if (anew_) return std::nullopt;
    const label_count stored = count_of(entry->slot);
    if (stored.stray_bytes != 0)
        return file_name_ + " ends in a piece of a label (" + std::to_string(stored.stray_bytes) +
               " bytes): load the database in QUILBY once to mend it";
    before_ = stored.labels;
    return std::nullopt;
}

std::optional<std::string> database_appending::start_writing() {
    // Set before the attempt, so that finish() does not start a second time after a failure here.
    started_ = true;
    const bool begun =
        anew_ ? bool(writer_.begin_new(file_name_)) : bool(writer_.begin(file_name_));
    if (!begun) return file_name_ + " could not be written";
    return std::nullopt;
}

std::optional<std::string> database_appending::add(const core::label_record& label) {
    // The room is tested before the write: the label that fills the last place is taken, the next
    // one refused. Either refusal cancels the whole batch, not this label alone.
    if (writer_.labels_before() + writer_.labels_added() >= core::most_labels) {
        writer_.cancel();
        return labels_past_the_most;
    }
    if (!writer_.add(label)) {
        writer_.cancel();
        return file_name_ + " could not be written";
    }
    return std::nullopt;
}

std::optional<std::string> database_appending::finish() {
    if (!started_) {
        if (std::optional<std::string> fault = start_writing()) return fault;
    }
    done_.labels = writer_.labels_added();
    if (!writer_.finish()) return file_name_ + " could not be written";
    // The labels are finished before the name is written. If the directory write fails, no entry
    // names the new label file, so it is removed; an existing database needs no directory write.
    if (done_.created) {
        auto& slot_entry = directory_[std::size_t(done_.database.slot)];
        std::snprintf(slot_entry.data(), slot_entry.size(), "%s",
                      padded(done_.database.name).c_str());
        if (!core::write_directory(directory_)) {
            core::remove_leftover(file_name_);
            return std::string(core::directory_file_name) + " could not be written";
        }
    }
    return std::nullopt;
}

}  // namespace labels_tool
