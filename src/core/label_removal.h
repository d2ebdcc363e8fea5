#pragma once
// Taking one record out of the label file: the file is copied without the record into the
// scratch file "TEMP.QBP", which is then renamed over the label file. Until that rename the
// label file is untouched, so any failure leaves it complete under its own name.
#include <cstdint>

#include "core/label_file.h"
#include "core/result.h"

namespace core {

constexpr char scratch_file_name[] = "TEMP.QBP";

// Takes label n out of `file`; the later labels move up by one. The errors: cannot_open (no
// label file to copy), cannot_create (no scratch file), cannot_write (the copy failed or could
// not be renamed; the label file is as it was).
status remove_label_from_file(label_file& file, std::int32_t n);

// Removes the scratch copies a crash may have left: "TEMP.QBP" and the temporary files of the
// directory file and of every slot's label file, each a full copy of a database or of the
// directory. Only the program that holds the directory's lock calls it.
void remove_scratch_copies();

}  // namespace core
