#pragma once
// The import command of the Files menu.

namespace import {

// Appends labels made from the records of a text file to the loaded database: the user picks
// the file, sets the number of lines of a record on a preview and says which lines feed
// which label field.
void import_labels();

}  // namespace import
