#include "database/refusal.h"

#include "kit/dialogs.h"
#include "ui/flush_keyboard.h"

namespace database {

void refuse(const char* message) {
    ui::flush_keyboard();
    kit::error_box(message);
}

bool refused(const char* message) {
    if (message) refuse(message);
    return message != nullptr;
}

}  // namespace database
