#pragma once
// The label database's state: the directory of names, the loaded database, its one label in
// memory, the marks, and whether a form command is running.
#include <cstdint>
#include <string>
#include <vector>

#include "core/directory_file.h"
#include "core/label_file.h"
#include "core/label_record.h"

namespace database {

constexpr int no_database = 200;
constexpr int directory_buffers = 101;  // 100 names and the end of the list

struct database_state {
    core::directory_names directory;  // 101 buffers: 100 names and an empty end marker
    int loaded_slot = no_database;
    // Shown after "Database loaded:": "NONE" blank-padded to 30 characters.
    std::string loaded_name = std::string("NONE").append(26, ' ');
    core::label_file label_file;  // named "labdb" + loaded_slot + ".ldb"
    bool read_only = false;       // the label file can be read but not written
    std::int32_t label_count = 0;
    std::int32_t current_label = 0;
    core::label_record current_record{};
    core::label_record entry_buffer{};
    std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(5001);  // grows with the database
    int marked_count = 0;
    int form_in_progress = 0;
};

// The program's one record of these (part of the program state).
database_state& state();

// Marks a form command as running for as long as it lives, so that the label commands, Type
// 'n print and the import, started from a hot key inside its key waits, do not start.
class form_in_progress_scope {
  public:
    form_in_progress_scope() : before_(state().form_in_progress) { state().form_in_progress = 1; }
    form_in_progress_scope(const form_in_progress_scope&) = delete;
    form_in_progress_scope& operator=(const form_in_progress_scope&) = delete;
    ~form_in_progress_scope() { state().form_in_progress = before_; }

  private:
    int before_;
};

}  // namespace database
