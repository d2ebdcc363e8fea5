#pragma once
// What the import keeps between runs of its commands.

namespace importing {

struct import_state {
    int picker_drive = 0;  // drive whose directory the file picker lists; set at every start
};

// The program's one record of these (part of the program state).
import_state& state();

}  // namespace importing
