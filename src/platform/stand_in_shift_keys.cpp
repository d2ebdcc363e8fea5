/*
 * Decides whether the last press still holds: at 1000 ms yes, at 1001 no.
 */
#include "platform/stand_in_shift_keys.h"

namespace platform {

bool stand_in_shift_keys::held(std::int64_t now_ms) {
    bool holding = typed_at_ && now_ms - *typed_at_ <= hold_ms;
    typed_at_.reset();
    return holding;
}

}  // namespace platform
