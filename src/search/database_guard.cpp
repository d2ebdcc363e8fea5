#include "search/database_guard.h"

#include "database/database_commands.h"
#include "database/loaded_database.h"
#include "database/refusal.h"

namespace search {

namespace {

// The search commands write "Database" with a capital D.
constexpr char no_database_message[] = "No Database has been loaded!";

}  // namespace

bool database_ready() {
    if (database::database_loaded()) return true;
    database::refuse(no_database_message);
    database::load_database();
    return database::database_loaded();
}

}  // namespace search
