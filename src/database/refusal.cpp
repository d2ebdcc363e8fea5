#include "database/refusal.h"

#include "kit/dialogs.h"
#include "ui/flush_keyboard.h"

namespace database {

void refuse(const char* message) {
    ui::flush_keyboard();
    kit::error_box(message);
}

}  // namespace database
