#pragma once

namespace search {

// True when a database is loaded. Otherwise refuses with the search commands' message and
// offers the database list; true only when the user loaded one from it.
bool database_ready();

}  // namespace search
