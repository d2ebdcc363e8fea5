#pragma once
// The databases of the directory the companion works in (the current directory): the names
// in the directory file and the labels of their label files, read and appended to with the
// program's own file functions.
#include <optional>
#include <string>
#include <vector>

#include "core/directory_file.h"
#include "core/label_batch_writer.h"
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
    long long labels = 0;  // how many the batch added
};

// A batch of labels added to the database of a name, which is made in the first free slot when
// there is none. The labels go at the end of its label file as they come, never rewriting what
// it holds, as one whole: the file ends with all of them or with none (the core's append
// journal). A new database's name reaches the directory file only once its labels are on disk.
// What a database is refused when a batch would pass the most labels it holds.
inline constexpr char labels_past_the_most[] = "the database would hold more than 999,999 labels";

class database_appending {
  public:
    // Finds the database or the slot to make it in; a reason when nothing can be added to it.
    // Writes nothing.
    std::optional<std::string> begin(const std::string& name);
    // How many labels the database holds before the batch.
    long long labels_before() const { return before_; }
    // Starts writing the batch; a reason when it cannot be.
    std::optional<std::string> start_writing();
    // Adds one label; a reason when the database cannot take it (then the batch is cut back).
    std::optional<std::string> add(const core::label_record& label);
    // Keeps the batch; a reason when it could not be kept (then nothing was added).
    std::optional<std::string> finish();
    const appended& done() const { return done_; }
    // How many labels the batch holds so far.
    long long added() const { return writer_.labels_added(); }

  private:
    core::directory_names directory_;
    std::string file_name_;
    long long before_ = 0;
    bool anew_ = false;  // the label file is made anew
    bool started_ = false;
    core::label_batch_writer writer_;
    appended done_;
};

}  // namespace labels_tool
