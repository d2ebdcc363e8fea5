/*
 * Passes on a message if there is one; null means nothing was refused.
 */
#include "database/refusal.h"

namespace database {

bool refused(const char* message) {
    if (message) refuse(message);
    return message != nullptr;
}

}  // namespace database
