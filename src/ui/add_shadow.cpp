/*
 * Keeps the shadow attribute in one place, so callers pass none.
 */
#include "ui/add_shadow.h"

#include "kit/window.h"

namespace ui {

constexpr kit::attribute shadow_attr = 0x08;

void add_shadow() {
    kit::window_shadow(shadow_attr);
}

}  // namespace ui
