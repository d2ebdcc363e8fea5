#pragma once
// The databases of the directory the companion works in (the current directory): the names
// in the directory file and the labels of their label files, read and appended to with the
// program's own file functions.
#include <optional>
#include <string>
#include <vector>

#include "core/label_record.h"

namespace labels_tool {

struct database_entry {
    int slot = 0;
    std::string name;  // code page 437, without the blanks that pad it
};

// Why the directory file cannot be used: it is there but cannot be read (or is no plain file).
std::optional<std::string> directory_fault();

// The databases the directory file names; none when there is no directory file (which is not
// made: reading changes nothing).
std::vector<database_entry> listed_databases();

// The database of that name (code page 437, compared without regard to the case of letters).
std::optional<database_entry> find_database(const std::vector<database_entry>& databases,
                                            const std::string& name);

struct stored_labels {
    std::vector<core::label_record> labels;
    long long stray_bytes = 0;  // a piece of a label at the end of the file
    bool missing = false;       // no label file at all
};

// The labels of the database in `slot`; a reason when its label file cannot be read.
std::optional<std::string> read_labels(int slot, stored_labels& stored);

// How many labels a label file holds (whole records), told from its size alone.
struct label_count {
    long long labels = 0;
    long long stray_bytes = 0;  // a piece of a label at the end of the file
    bool missing = false;       // no label file at all
};

// The count for the label file of `slot`.
label_count count_of(int slot);

struct appended {
    database_entry database;
    bool created = false;
};

// Appends `labels` to the database of that name, which is made in the first free slot when
// there is none. The label file is rewritten whole through a temporary file and a rename, so
// that a failure leaves it as it was; a new database's name reaches the directory file only
// once its labels are on disk. A reason when nothing was written.
std::optional<std::string> append_labels(const std::string& name,
                                         const std::vector<core::label_record>& labels,
                                         appended& done);

}  // namespace labels_tool
