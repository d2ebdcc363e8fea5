#include "macros/macro_recording.h"

namespace macros {

void recording_step() {}

}  // namespace macros
