#pragma once
// The label file of the loaded database (named by label_file_name): a bare sequence of
// 283-byte records, label n at byte (n - 1) * 283. Every operation opens the file, does its
// work and closes it again. A file that cannot be opened makes an operation return 0 and
// change nothing.
#include <cstdint>
#include <string>

#include "database/label_record.h"

namespace database {

// "labdb" + slot in decimal + ".ldb".
std::string label_file_name_for(int slot);
// Sets label_file_name for the slot.
void make_label_file_name(int slot);

// Reads record n into current_record: 1, or 0 (current_record unchanged) when there is no
// whole record n.
int read_label(std::int32_t n);
// Writes current_record as record n (n = label_count + 1 appends): 1 when the record reached
// the file (and, with `sync`, the disk), else 0. No position beyond the end of the file is ever
// written, and an append that fails leaves the file as long as it was. Long jobs that write
// many labels pass sync = false and sync the file once at their end (sync_label_file).
int write_label(std::int32_t n, bool sync = true);
// The same for any label file and record: Edit writes the label it was started on even when a
// hot key pressed in its form has made another label (or database) current meanwhile.
int write_label_to(const std::string& file_name, std::int32_t n, const label_record& label,
                   bool sync = true);
// Puts every label written so far on disk: false when the system cannot.
bool sync_label_file();
// Sets label_count to the number of whole records in the file (a partial record at the end is
// not counted).
void count_labels();
enum class label_file_access { writable, read_only, unusable };
// Creates the label file `name` empty when it does not exist (an existing file is left
// unchanged) and tells how it can be used: a file that can be read but not written (a
// read-only directory, mount or file) is read_only; a directory, pipe, device or link to
// nowhere under the name, or a file that cannot even be read, is unusable.
label_file_access open_label_file(const std::string& name);

}  // namespace database
