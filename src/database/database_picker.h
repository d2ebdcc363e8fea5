#pragma once
// The list window over the database directory.

namespace database {

// Reads the directory (creating "dirs.qbp" first when it cannot be read) and lists all 100
// slots, free ones included: the slot chosen with Enter (0-99), or -1 on Esc.
int pick_database();

}  // namespace database
